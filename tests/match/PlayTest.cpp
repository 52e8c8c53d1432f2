/*
 * Plays matches through taps and checks the outcome on the screen, in the server's table, in the
 * requests sent and in the analytics events. Most tests set mRules, start a match, place tokens
 * with Arrange and load the dice, so that each roll has a known result. A token's cell number is
 * its seat's start cell plus its steps: seat 1 starts on cell 1 and seat 3 on cell 27, and step 56
 * is home. Rules have to be set before the match starts, and a token count or request is read
 * after the frames that bring it about.
 */
#include "engine/assets/Sprite.h"
#include "engine/device/Preferences.h"
#include "engine/net/WebSocket.h"
#include "foundation/QzDebug.h"
#include "match/MatchTest.h"
#include "net/socket/SocketSignals.h"
#include "rura/table/Cell.h"
#include "rura/table/Dice.h"
#include "standin/server/NetworkServer.h"
#include "ui/overlays/UiDialogBox.h"
#include "ui/overlays/UiLoadingCursor.h"

namespace test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using testing::SizeIs;

class Play : public MatchTest {
protected:
    // Runs after each test of this fixture, so a logged problem fails a test whose own
    // expectations all hold.
    void TearDown() override {
        EXPECT_THAT(mLog.Problems(), IsEmpty());
        for (const auto& entry : QuivaneGames::QzDebug::mDebugLogs()) {
            EXPECT_NE(entry.logType, engine::LogKind::Error) << entry.logString;
        }
    }
};

/// Plays over real sockets. The clock stands still while a keep-alive is overdue, so the stepped time cannot
/// run away from the network, however slow the machine is.
class OverRealSockets : public Play, public engine::Object {
protected:
    void SetUp() override {
        mRules.matchTime = 60;
        Boot();
        // Comes after Boot, which sets up the in-process network, so that the game's connection
        // goes to mTables over a real socket. The listener below needs Boot too, as its signal is
        // looked up in the running module's bindings.
        engine::WebSocket::SetFactory({});
        mTables.emplace(mRules, standin::ListenOptions{.clock = [this] { return Now(); }});
        mInit["csBaseUrl"] = mTables->WebSocketUrl();
        // A first text of another type than 1 marks the connection but leaves this time alone.
        // Starting from the present keeps the gap in RunFrame from being measured from 0.
        mLastHeard = Now();
        Bound<QuivaneGames::SigOnSocketMesageReceived>()->AddListener({this, &OverRealSockets::OnText});
    }

    void OnText(const std::string& text, std::int64_t /*socketId*/, const QuivaneGames::Socket::Envelope&) {
        // The comma after the number matters here and below: without it, type 1 would also match
        // 1100 or 1400. Once set, the flag stays set and ends the waiting in RunFrame for good.
        mHasEnded = mHasEnded || text.starts_with(R"({"type":2300,)");
        mIsConnected = true;
        mLastHeard = text.starts_with(R"({"type":1,)") ? Now() : mLastHeard;
    }

    // If the last text of type 1 came at second 10, the clock stops at about 13.5 until the next
    // one arrives. Await keeps the module running meanwhile, and a real minute of silence ends the
    // test.
    void RunFrame() override {
        MatchTest::RunFrame();
        if (!Await([this] { return mHasEnded || (mIsConnected && Now() - mLastHeard < 3.5); })) {
            throw std::runtime_error("The server has gone silent");
        }
    }

    std::optional<standin::NetworkServer> mTables;
    double mLastHeard = 0;
    bool mIsConnected = false;
    bool mHasEnded = false;
};

TEST_F(OverRealSockets, AWholeMatchEndsOnTheServersResults) {
    StartGame(4);
    PlayToResults();
    RunFor(1);
    mTables->With([](standin::Server& server) {
        ASSERT_EQ(server.TableOf(kUser)->Phase(), standin::TablePhase::Finished);
    });
    // A copy is taken inside With, so the expectations below do not reach into the server's table.
    standin::Player local;
    mTables->With([&](standin::Server& server) { local = *server.TableOf(kUser)->FindPlayer(kUser); });
    EXPECT_GT(local.Score(), 0);
    EXPECT_EQ(local.missedTurns, 0);
    EXPECT_EQ(EventMeta("rura_results_screen_loaded")["total_score"], local.Score());
    Press("/Results", "Lobby");
    EXPECT_TRUE(IsBackInLobby());
}

TEST_F(Play, MatchesOfTwoThreeAndFourFollowOneAnotherByPlayAgain) {
    // Replaces the whole set of options, so the fixture's firstSeat of 1 is gone as well. That is
    // why the seat is asked for with LocalSeat below.
    mRules = {.matchTime = 45, .fillTime = 1};
    for (const auto& [players, colour] : {std::pair{2, "Green"}, {3, "Red"}, {4, "Blue"}}) {
        mGameStart["pawnColor"] = colour;
        StartMatch(players);
        const auto start = view::Token(LocalSeat(), 1)->pCell()->GetTransform()->WorldPosition();
        EXPECT_TRUE(start.x < 0 && start.y < 0) << "the local player sits bottom left";
        EXPECT_THAT(view::Token(LocalSeat(), 1)->GetSprite()->Name(), HasSubstr(colour));
        SaveScreenshot(fmt::format("table-of-{}", players));
        PlayToResults();
        EXPECT_THAT(view::Differences(Table()), IsEmpty());
        Press("/Results", "PlayAgain");
        EXPECT_FALSE(view::Board());
    }
    EXPECT_THAT(HostGot("PlayAgain"), testing::Each(R"({"name":"PlayAgain","meta":{"gameType":"1"}})"));
    // Needed beside the check above, because Each also holds for an empty list.
    EXPECT_THAT(HostGot("PlayAgain"), SizeIs(3));
    EXPECT_FALSE(QuivaneGames::UiLoadingCursor::IsActive());
}

TEST_F(Play, TheDiceSpinsForHalfASecondAndTakesOneTap) {
    StartMatch();
    Roll(3);
    // A second tap while the dice spins, which must have no effect. The waits below then look
    // shortly before and shortly after the half second is over.
    Tap(view::Board()->pDice()->Owner());
    RunFor(0.35);
    EXPECT_THAT(view::OfferedTokens(), IsEmpty());
    RunFor(0.2);
    EXPECT_THAT(view::OfferedTokens(), SizeIs(4));
    SaveScreenshot("choosing");
    Tap(view::Token(1, 2)->Owner());
    Tap(view::Token(1, 3)->Owner());
    ExpectTableInStep();
    // The whole list is compared, so a further request from the second tap on the dice or from the
    // tap on token 3 would fail here.
    EXPECT_THAT(mNetwork->requests,
                ElementsAre(R"({"type":20})", R"({"type":70})", HasSubstr(R"({"type":30,)")));
}

TEST_F(Play, ATapAnywhereOnAStackMovesTheTokenThatCameFirst) {
    StartMatch();
    for (const bool isOnCell : {true, false}) {
        // Tokens 2, 3 and 4 share the start cell. Token 4 is the one tapped, directly or through
        // its cell, yet token 2 has to move.
        Arrange({{1, {5, 0, 0, 0}}});
        Roll(6);
        const auto front = view::Token(1, 4);
        ASSERT_TRUE(RunUntil([&] { return front->CanBeSelected(); }, 3));
        Tap(isOnCell ? front->pCell()->Owner() : front->Owner());
        EXPECT_TRUE(RunUntil([] { return view::Token(1, 2)->IsHopping(); }, 3)) << isOnCell;
        ExpectTableInStep();
    }
}

TEST_F(Play, ACaptureSendsTheTokenBackAndGivesAnotherTurn) {
    StartMatch();
    // Token 1 goes from step 27 to 30, which is cell 1 + 30 = 31. Seat 3's token stands alone on
    // 27 + 4 = 31 and is captured.
    Arrange({{1, {27, 5}}, {3, {4}}});
    RollAndMove(3, 1);
    EXPECT_EQ(mNetwork->requests.back(),
              R"({"type":30,"playerId":7,"data":{"move":{"diceValue":3,"ruraMenPositions":)"
              R"({"id":1,"fromPosition":28,"toPosition":31},"canSkipTurn":false,"continuePlayer":false}}})");
    EXPECT_TRUE(view::Token(3, 1)->IsWalkingBack());
    ExpectTableInStep();
    // Cell 27 is where seat 3 starts, so the captured token has gone all the way back.
    EXPECT_EQ(view::Token(3, 1)->pCell()->pIndex(), 27);
    EXPECT_TRUE(view::IsDiceWaiting());
    EXPECT_THAT(EventNames(), IsSupersetOf({"rura_token_killed", "rura_extra_turn"}));
}

TEST_F(Play, APairOrAStarKeepsTokensSafe) {
    StartMatch();
    // Token 1 moves 24 + 6 = 30 steps to cell 31, where seat 3 has a pair on 27 + 4. Token 2 moves
    // 31 + 3 = 34 steps to cell 35, where seat 3 has a single token on 27 + 8, so there the pair
    // rule cannot be what protects it.
    Arrange({{1, {24, 31}}, {3, {4, 4, 8}}});
    RollAndMove(6, 1);
    ExpectTableInStep();
    RollAndMove(3, 2);
    ExpectTableInStep();
    EXPECT_THAT(view::Token(1, 1)->pCell()->pRuramen(), SizeIs(3));
    EXPECT_THAT(view::Token(1, 2)->pCell()->pRuramen(), SizeIs(2));
    EXPECT_THAT(EventNames(), Not(Contains("rura_token_killed")));
}

// These broadcasts carry no scores, which is logged.
using PlayInABurst = MatchTest;

TEST_F(PlayInABurst, ATokenThatIsStillWalkingBackMovesFromItsStartCell) {
    StartMatch();
    // After the roll of 1 the token is on step 49, which is cell 50. Seat 3's token is on 27 + 20
    // = 47, and the injected 3 brings it to the same cell. The other three are home, so the local
    // roll of 2 leaves one token to move.
    Arrange({{1, {48, 56, 56, 56}}, {3, {20}}});
    RollAndMove(1, 1);
    // The opponent captures, moves again, and the walk back is not over when the local turn comes.
    Inject(1100, fmt::format(R"({{"playerId":{},"moveData":{{"diceValue":3,)"
                             R"("ruraMenPositions":{{"id":1,"fromPosition":47,"toPosition":50}}}}}})",
                             PlayerIn(3)));
    Inject(1400, R"({"playerId":7,"timeRemaining":15})");
    Inject(2100, R"({"playerId":7,"diceValue":2})");
    Inject(
        1100,
        R"({"playerId":7,"moveData":{"diceValue":2,"ruraMenPositions":{"id":1,"fromPosition":1,"toPosition":3}}})");
    // From here on the server's own texts are emptied. Its table knows nothing of the injected
    // moves, and its messages would contradict them.
    mNetwork->onServerText = [](std::string& text) { text.clear(); };
    const auto token = view::Token(1, 1);
    ASSERT_TRUE(RunUntil([&] { return token->IsWalkingBack(); }));
    // Half a second is the point of the test: the hop must start soon after the walk back has
    // begun, not after a long wait for it.
    ASSERT_TRUE(RunUntil([&] { return token->IsHopping(); }, 0.5));
    EXPECT_THAT(mNetwork->requests, Contains(HasSubstr(R"({"id":1,"fromPosition":1,"toPosition":3})")));
    RunFor(3);
    EXPECT_THAT(token->pCell()->pRuramen(), ElementsAre(token));
    EXPECT_EQ(token->pCell()->pIndex(), 3);
    // Cell 0 of the seat's path is the start cell. A token still listed there would be on two
    // cells at once.
    EXPECT_THAT(view::Board()->GetSeatNodeData(1)->CellAt(0)->pRuramen(), IsEmpty());
    EXPECT_THAT(EventNames(), Contains("rura_token_lost").Times(1));
}

TEST_F(Play, HomeNeedsTheExactCountAndTheLastTokenWinsTheMatch) {
    StartMatch();
    Arrange({{1, {53, 56, 56, 56}}});
    // 53 + 4 = 57 is past step 56 and the other tokens are home, so nothing can move and the turn
    // passes with a skip. The later 3 fits exactly: 53 + 3 = 56.
    Roll(4);
    ASSERT_TRUE(RunUntil([this] { return Table().CurrentPlayer().id != kUser; }));
    EXPECT_THAT(
        mNetwork->requests.back(),
        HasSubstr(
            R"("diceValue":4,"ruraMenPositions":{"id":0,"fromPosition":0,"toPosition":0},"canSkipTurn":true)"));
    RollAndMove(3, 1);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    RunFor(1);
    SaveScreenshot("won");
    JsonValue meta = EventMeta("rura_results_screen_loaded");
    EXPECT_EQ(meta["tokens_home"], 4);
    EXPECT_EQ(meta["total_score"], 448);
    EXPECT_EQ(meta["rank"], 1);
    EXPECT_TRUE(view::Shows("₹18"));
}

TEST_F(Play, OutOnSixHoldsBackOnlyTokensOnTheirStartCell) {
    mRules.outOnSix = true;
    StartMatch();
    Arrange({{1, {0, 4, 9, 0}}});
    Roll(2);
    // Roll returns while the dice spins, and tokens are offered after half a second, so the wait
    // has to be longer than that.
    RunFor(0.7);
    EXPECT_THAT(view::OfferedTokens(), ElementsAre(view::Token(1, 2), view::Token(1, 3)));
    // The token has to be moved to finish this turn; the Roll below then waits for the next one.
    Tap(view::Token(1, 2)->Owner());
    Roll(6);
    RunFor(0.7);
    EXPECT_THAT(view::OfferedTokens(), SizeIs(4));
}

TEST_F(Play, WithoutAMovableTokenTheRollIsPlayedAsASkip) {
    mRules.outOnSix = true;
    StartMatch();
    // All four tokens are on their start cell, so with this rule a 3 moves none of them.
    Roll(3);
    ASSERT_TRUE(RunUntil([this] { return Table().CurrentPlayer().id != kUser; }, 3));
    EXPECT_EQ(mNetwork->requests.back(),
              R"({"type":30,"playerId":7,"data":{"move":{"diceValue":3,"ruraMenPositions":)"
              R"({"id":0,"fromPosition":0,"toPosition":0},"canSkipTurn":true,"continuePlayer":false}}})");
    EXPECT_THAT(view::OfferedTokens(), IsEmpty());
    EXPECT_FALSE(view::IsAnyTokenInFlight());
    ExpectTableInStep();
}

TEST_F(Play, EachOfTwoTablesOffersItsTokensByItsOwnRoll) {
    mRules.outOnSix = true;
    // The first table's turn waits while the second one fills and counts down.
    mRules.turnTime = 60;
    StartMatch();
    // Kept as a reference because Table() looks the player's table up again on each call and is
    // used for the second table later on.
    standin::Table& first = Table();
    // The two tokens not yet home need different rolls. Token 1 needs a 1, since 55 + 6 = 61 is
    // too far, and token 4 needs a 6 to get out. A roll taken from the wrong table would therefore
    // show.
    Arrange({{1, {55, 56, 56, 0}}});
    StartMatch(3);
    const auto firstBoard = engine::Scene::FindAll<view::rura::Board>().front();
    ASSERT_EQ(firstBoard->pSocketId(), 1);

    // A six at the second table, which started last, would let the first table's start token out, and is too
    // many for the token one step from home.
    Roll(6);
    ASSERT_TRUE(RunUntil([] { return view::OfferedTokens().size() == 4; }, 2));
    // The second board covers the first one, whose dice cannot be reached by a tap.
    first.LoadDice({1});
    firstBoard->pDice()->OnPointerClick({});
    const standin::Player& local = *first.FindPlayer(kUser);
    ASSERT_TRUE(RunUntil([&] { return local.StepOf(1) == 56; }, 5))
        << "the token one step from home does not go: " << mNetwork->requests.back();
    EXPECT_EQ(local.StepOf(4), 0) << "the start token does not leave on a one";
}

TEST_F(Play, EachOfTwoTablesPlaysByTheRulesOfItsOwnStart) {
    mRules.turnTime = 60;
    StartMatch();
    standin::Table& first = Table();
    mRules.outOnSix = true;
    // The server is already running, so the changed rules have to be handed to it. StartMatch puts
    // the same rule into the second "GameStart".
    mServer->SetRules(mRules);
    StartMatch(3);
    const auto firstBoard = engine::Scene::FindAll<view::rura::Board>().front();

    // Only the token on its start cell can move, which the first table allows on a two.
    first.PlaceTokens(1, {0, 56, 56, 56});
    // Arrange and ExpectTableInStep work on Table(), not on this reference, so the screen is
    // simply given a second to catch up.
    RunFor(1);
    first.LoadDice({2});
    firstBoard->pDice()->OnPointerClick({});
    // No tap on a token is needed, as the one that can move goes by itself from step 0 to step 2.
    ASSERT_TRUE(RunUntil([&] { return first.FindPlayer(kUser)->StepOf(1) == 2; }, 5))
        << mNetwork->requests.back();
}

TEST_F(Play, AutoDiceRollsByItselfAndIsRemembered) {
    StartMatch();
    // One value for each of two rolls: the 6 is followed by the 2, which must come without a tap
    // on the dice.
    Table().LoadDice({6, 2});
    Press("/PfUiBoard", "AutoDice");
    EXPECT_EQ(EventMeta("rura_auto_dice_clicked")["auto_dice_status"], true);
    // The setting is stored as 0 when it is on. Asking with a default of 1 tells a stored 0 from
    // nothing stored.
    EXPECT_EQ(engine::Preferences::GetInt("IsAutoDice", 1), 0);
    ASSERT_TRUE(RunUntil([] { return !view::OfferedTokens().empty(); }, 2));
    PlayIfAsked();
    ASSERT_TRUE(RunUntil([this] { return Table().Dice() == 2; }, 5));
    EXPECT_EQ(std::ranges::count(mNetwork->requests, R"({"type":70})"), 2);

    // What a crash now would leave on the device, as for the other settings.
    engine::Preferences::Open(mDataFolder.Path() / "preferences.json");
    EXPECT_EQ(engine::Preferences::GetInt("IsAutoDice", 1), 0);
}

TEST_F(Play, TheReserveIsUsedThenTurnsAreMissedAndTheThirdMissEndsTheGame) {
    StartMatch(3);
    // After 16 seconds the reserve is running, and 4 seconds later the player can still roll. That
    // turn does not count as missed.
    RunFor(16);
    EXPECT_TRUE(view::Find("/PfUiBoard", "ExtraTime"));
    RunFor(4);
    RollAndMove(1, 1);
    EXPECT_EQ(Table().FindPlayer(kUser)->missedTurns, 0);

    // From here the player does nothing. The next turn is counted as missed at once, and two more
    // of them bring up the dialog.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(engine::Scene::Find("/TurnSkipped")); }));
    EXPECT_EQ(Table().FindPlayer(kUser)->missedTurns, 1);
    ExpectTableInStep();

    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(view::Dialog()); }, 120));
    // Long enough for the results to appear if they did not wait for the dialog to be answered.
    RunFor(10);
    SaveScreenshot("kicked");
    EXPECT_THAT(view::Texts(view::Dialog()->Owner()), Contains(HasSubstr("3")));
    EXPECT_FALSE(view::Token(1, 1));
    EXPECT_FALSE(view::ShowsResults()) << "the results wait for the dialog";
    Answer("Okay");
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    EXPECT_TRUE(view::ShowsKey("game_end_reason_timed_out"));
    EXPECT_EQ(EventMeta("rura_results_screen_loaded")["missed_turn_count"], 3);
}

TEST_F(Play, LeavingAsksFirstAndThenShowsTheStandings) {
    StartMatch(3);
    Press("/PfUiBoard", "LeaveButton");
    Answer("No");
    EXPECT_TRUE(Table().FindPlayer(kUser)->IsPlaying());
    Press("/PfUiBoard", "LeaveButton");
    Answer("Yes");
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    // Both reasons have to be shown: the local player has left, while the other two are still
    // playing.
    EXPECT_TRUE(view::ShowsKey("game_end_reason_player_left"));
    EXPECT_TRUE(view::ShowsKey("game_end_reason_running"));
    EXPECT_THAT(EventNames(), IsSupersetOf({"rura_leave_table_clicked_no", "rura_leave_table_clicked_yes"}));
}

TEST_F(Play, OpponentsWhoLeaveVanishAndTheLastPlayerWins) {
    StartMatch(3);
    Arrange({{1, {21}}, {2, {8}}});
    Table().Remove(PlayerIn(2), standin::Departure::Left);
    ExpectTableInStep();
    RollAndMove(2, 1);
    ExpectTableInStep();
    // Opens the question about leaving and leaves it unanswered. The removal of the last opponent
    // then has to close it and bring up the results.
    Press("/PfUiBoard", "LeaveButton");
    Table().Remove(PlayerIn(3), standin::Departure::Kicked);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    EXPECT_FALSE(view::Dialog()) << "there is nothing left to leave";
    EXPECT_EQ(EventMeta("rura_results_screen_loaded")["win_cash_amt"].AsDouble(), 27);
}

TEST_F(Play, TheClockWaitsForTheCountdownAndWarnsOnceNearTheEnd) {
    mRules.matchTime = 40;
    // StartGame and not StartMatch, which would run on until the first turn and so past the
    // countdown that is checked here.
    StartGame();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(view::Board()); }));
    // Six seconds after the board appears the clock still shows the full 40 seconds. The warning
    // is up at 17 seconds and has gone again by 22.
    RunFor(6);
    EXPECT_TRUE(view::Shows("00:40"));
    RunFor(11);
    EXPECT_TRUE(view::ShowsKey("gameendsinxseconds"));
    RunFor(5);
    EXPECT_FALSE(view::ShowsKey("gameendsinxseconds"));
}

}  // namespace
}  // namespace test
