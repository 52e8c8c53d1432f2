#include "app/Orientation.h"
#include "engine/net/WebSocket.h"
#include "foundation/QzDebug.h"
#include "match/MatchTest.h"
#include "rura/flow/MessageProcessor.h"
#include "rura/table/Cell.h"
#include "ui/overlays/ToastSignals.h"
#include "ui/overlays/UiDialogBox.h"
#include "ui/overlays/UiLoadingCursor.h"
#include "ui/overlays/UiToast.h"

namespace test {
namespace {

using QuivaneGames::UiLoadingCursor;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class Interruption : public MatchTest {
protected:
    void ExpectPlayGoesOn() {
        ExpectTableInStep();
        EXPECT_FALSE(UiLoadingCursor::IsActive());
        EXPECT_FALSE(view::Dialog());
        const int score = Table().FindPlayer(kUser)->Score();
        ASSERT_TRUE(
            RunUntil([&] { return !PlayIfAsked() && Table().FindPlayer(kUser)->Score() > score; }, 25));
        ExpectTableInStep();
    }

    void ExpectCleanReturnToLobby() {
        ASSERT_TRUE(RunUntil([this] { return IsBackInLobby(); }));
        RunFor(10);
        EXPECT_THAT(HostGot("GameEnd"), SizeIs(1));
        EXPECT_FALSE(mNetwork->IsConnected());
        EXPECT_FALSE(UiLoadingCursor::IsActive());
        EXPECT_THAT(view::Texts(), IsEmpty());
    }

    bool HasBegun() {
        const standin::Table* table = mServer->TableOf(kUser);
        return table != nullptr && table->Phase() == standin::TablePhase::Playing;
    }

    /// After the server has closed the table with a new match or an abandon: the player plays the new match,
    /// or reads the abandon and goes back to the lobby, never sent there unasked.
    void ExpectTheServersLastWordHeard(bool isNewMatch) {
        if (isNewMatch) {
            ASSERT_TRUE(RunUntil([this] { return HasBegun() && IsQuiet(); }));
            EXPECT_FALSE(IsBackInLobby());
            ExpectPlayGoesOn();
        } else {
            ASSERT_TRUE(RunUntil([] { return view::ShowsKey("match_abandon_message"); }, 5));
            RunFor(2);
            EXPECT_FALSE(IsBackInLobby());
            Answer("Okay");
            ExpectCleanReturnToLobby();
        }
    }

    /// Answers the local player's roll with an error.
    void FailRoll(const std::string& code) {
        ASSERT_TRUE(RunUntil(view::IsDiceWaiting));
        mServer->RejectNextRequest(kUser, code);
        Roll(2);
        RunFor(0.5);
    }
};

TEST_F(Interruption, ARejectedRequestBringsTheFullStateAndPlayGoesOn) {
    const std::pair<const char*, const char*> cases[] = {
        {"E003", "move_validation_error"},      {"E004", "invalid_player_turn_error"},
        {"E005", "move_validation_error"},      {"E006", "move_validation_error"},
        {"E007", "roll_dice_validation_error"}, {"E008", nullptr},
        {"E012", "move_validation_error"},      {"E013", nullptr},
    };
    StartMatch();
    for (const auto& [code, toast] : cases) {
        SCOPED_TRACE(code);
        RunFor(4);
        FailRoll(code);
        EXPECT_EQ(mNetwork->requests.back(), R"({"type":40})");
        EXPECT_EQ(static_cast<bool>(engine::Scene::FindFirst<QuivaneGames::UiToast>()), toast != nullptr);
        EXPECT_TRUE(toast == nullptr || view::ShowsKey(toast));
        ExpectPlayGoesOn();
    }
}

class FatalError : public Interruption, public testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(FatalError, LeadsBackToTheLobby) {
    const auto [code, hasDialog] = GetParam();
    StartMatch();
    FailRoll(code);
    EXPECT_EQ(view::ShowsKey("server_error"), hasDialog);
    if (hasDialog) {
        EXPECT_FALSE(IsBackInLobby());
        Answer("Okay");
    }
    ExpectCleanReturnToLobby();
}

INSTANTIATE_TEST_SUITE_P(Codes, FatalError,
                         testing::Values(std::pair{"E001", true}, std::pair{"E009", false},
                                         std::pair{"E010", false}, std::pair{"E777", true}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(Interruption, AnAbandonedMatchSaysSoAboveTheBoard) {
    StartMatch();
    Table().Abandon("Abandoned");
    RunFor(1);
    SaveScreenshot("abandoned");
    EXPECT_TRUE(view::ShowsKey("match_abandon_message"));
    Answer("Okay");
    ExpectCleanReturnToLobby();
}

// A server that names some other reason, or none that can be read, has still ended the match.
class OtherCancelReason : public Interruption, public testing::WithParamInterface<const char*> {};

TEST_P(OtherCancelReason, IsTakenForAnAbandonedMatch) {
    StartMatch();
    mNetwork->onServerText = [](std::string& text) {
        if (const auto at = text.find(R"("cancelReason":"Abandoned")"); at != std::string::npos) {
            text.replace(at, std::string_view(R"("cancelReason":"Abandoned")").size(), GetParam());
        }
    };
    Table().Abandon("Abandoned");
    RunFor(1);
    EXPECT_TRUE(view::ShowsKey("match_abandon_message"));
    EXPECT_FALSE(IsBackInLobby());
    Answer("Okay");
    ExpectCleanReturnToLobby();
}

INSTANTIATE_TEST_SUITE_P(Reasons, OtherCancelReason,
                         testing::Values(R"("cancelReason":"TableClosed")", R"("cancelReason":"InGame")",
                                         R"("cancelReason":42)", R"("cancelReason":{})", R"("reason":1)"));

TEST_F(Interruption, AMatchThatIsNotFoundEndsInAToast) {
    StartGame();
    RunFor(0.5);
    Table().Abandon("MatchNotFound");
    RunFor(2.5);
    EXPECT_TRUE(view::ShowsKey("match_not_found_message"));
    EXPECT_THAT(EventNames(), Contains("rura_match_not_found"));
    ExpectCleanReturnToLobby();
}

TEST_F(Interruption, ANewMatchReplacesTheTableInMatchmakingAndInPlay) {
    StartGame();
    RunFor(0.5);
    Table().RequestNewMatch();
    ExpectPlayGoesOn();
    Table().RequestNewMatch();
    RunFor(10);
    ExpectPlayGoesOn();
    EXPECT_THAT(mNetwork->urls, SizeIs(3));
    EXPECT_THAT(engine::Scene::FindAll<view::rura::Board>(), SizeIs(1));
}

// The server asks for a new match like the one that it has closed, whatever the host has started since.
TEST_F(Interruption, ANewMatchIsLikeTheTableThatItReplaces) {
    StartMatch();
    standin::Table& first = Table();
    StartMatch(3);
    first.RequestNewMatch();
    ASSERT_TRUE(RunUntil([this] { return mNetwork->urls.size() == 3; }));
    EXPECT_THAT(mNetwork->urls.back(), HasSubstr("template_id=2&"));
    ASSERT_TRUE(RunUntil([this] { return HasBegun() && IsQuiet(); }));
    EXPECT_EQ(Table().SeatCount(), 2);
    ExpectPlayGoesOn();
}

// A table that the host sent the player back to is left for a new one, not asked for again.
TEST_F(Interruption, ANewMatchAfterAReturnToAKnownTableIsANewOne) {
    Boot();
    mServer->Connect({.user = kUser, .seatCount = 2}, {[](const std::string&) {}, [] {}});
    RunFor(20);
    mGameStart["tableId"] = Table().Id();
    StartMatch();
    Table().RequestNewMatch();
    ASSERT_TRUE(RunUntil([this] { return mNetwork->urls.size() == 2; }));
    EXPECT_THAT(mNetwork->urls.back(), Not(HasSubstr("table_id")));
    ASSERT_TRUE(RunUntil([this] { return HasBegun() && Table().Id() != 1001; }));
    ExpectPlayGoesOn();
}

TEST_F(Interruption, ADroppedOrSilentConnectionRejoinsItsTable) {
    StartMatch(4);
    Roll(3);
    mServer->Drop(kUser);
    ExpectPlayGoesOn();
    EXPECT_THAT(mNetwork->urls.back(), EndsWith("&table_id=1001"));
    mServer->Silence(kUser);
    RunFor(7);
    ExpectPlayGoesOn();
    EXPECT_THAT(mNetwork->urls, SizeIs(3));
}

TEST_F(Interruption, ASecondDropBeforeTheFullStateDoesNotEndTheMatch) {
    StartMatch();
    mNetwork->onServerText = [](std::string& text) { text = text.starts_with(R"({"type":41,)") ? "" : text; };
    mServer->Drop(kUser);
    RunFor(2);
    mNetwork->onServerText = nullptr;
    mServer->Drop(kUser);
    ExpectPlayGoesOn();
    EXPECT_FALSE(IsBackInLobby());
}

TEST_F(Interruption, TheBackgroundCatchesUpWithWhatWasMissed) {
    StartMatch(4);
    RollAndMove(2, 1);
    // What came meanwhile is older than the state that the rejoin brings, and is not shown before it.
    int movesBeforeTheState = 0;
    bool isStateHeard = false;
    const auto listener = engine::SceneObject::Make("MoveListener");
    Bound<view::rura::SigPlayerMoveRuramanBroadcast>()->AddListener(
        {listener, [&](const auto&) { movesBeforeTheState += isStateHeard ? 0 : 1; }});
    Bound<view::rura::SigFullGameState>()->AddListener(
        {listener, [&](view::rura::SocketId, const auto&) { isStateHeard = true; }});
    SetInBackground(true);
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    RunFor(12);
    SetInBackground(false);
    ExpectPlayGoesOn();
    EXPECT_TRUE(isStateHeard);
    EXPECT_EQ(movesBeforeTheState, 0);
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(Interruption, TurningTheWindowIsHeardBothWaysAndPlayGoesOn) {
    using engine::ScreenOrientation;
    StartMatch();
    std::vector<ScreenOrientation> turns;
    const auto listener = engine::SceneObject::Make("TurnListener");
    QuivaneGames::Orientation::OnOrientationChange.Add(
        {listener, [&](ScreenOrientation turned) { turns.push_back(turned); }});

    mPlatform.SetSize(1920, 1080);
    RunFor(1);
    SaveScreenshot("landscape");
    EXPECT_THAT(turns, ElementsAre(ScreenOrientation::LandscapeLeft));
    ExpectPlayGoesOn();
    mPlatform.SetSize(1080, 1920);
    RunFor(1);
    SaveScreenshot("portrait-again");
    EXPECT_THAT(turns, ElementsAre(ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait));
    ExpectPlayGoesOn();
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(Interruption, RejoiningDuringTheCountdownWaitsBehindTheCursor) {
    StartGame();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(view::Board()); }));
    for (int times = 0; times < 3; ++times) {
        SetInBackground(true);
        SetInBackground(false);
        RunFor(1);
    }
    EXPECT_TRUE(UiLoadingCursor::IsActive());
    EXPECT_FALSE(view::IsDiceWaiting());
    RunFor(5);
    EXPECT_FALSE(UiLoadingCursor::IsActive()) << "the countdown is waited for once, not once for each rejoin";
    ExpectPlayGoesOn();
}

TEST_F(Interruption, OfflineShowsADialogUntilTheNetworkIsBack) {
    StartMatch();
    SetOnline(false);
    RunFor(8);
    SaveScreenshot("offline");
    EXPECT_TRUE(view::ShowsKey("no_network_message"));
    SetOnline(true);
    ExpectPlayGoesOn();
}

// The attempt that a drop scheduled reaches the server while the device says that it is offline: the table
// is back before the network is, and nothing is then waited for behind the cursor, which takes the taps.
TEST_F(Interruption, ATableBackBeforeTheNetworkIsPlayableOnceItIs) {
    StartMatch();
    mServer->Drop(kUser);
    RunFor(0.1);
    SetOnline(false);
    RunFor(8);
    ASSERT_TRUE(mNetwork->IsConnected());
    SetOnline(true);
    ExpectPlayGoesOn();
}

TEST_F(Interruption, AMatchThatEndedWhileOfflineShowsItsResults) {
    StartMatch();
    SetOnline(false);
    RunFor(8);
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    SetOnline(true);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    Press("/Results", "Lobby");
    ExpectCleanReturnToLobby();
}

TEST_F(Interruption, AfterFourFailedAttemptsTheGameGivesUpAndCanBeStartedAgain) {
    StartMatch();
    mNetwork->isServerUp = false;
    mServer->Drop(kUser);
    ASSERT_TRUE(RunUntil([] { return view::ShowsKey("retry_connect_count_exhaust"); }));
    EXPECT_THAT(mNetwork->urls, SizeIs(5));
    Answer("Okay");
    ExpectCleanReturnToLobby();

    mNetwork->isServerUp = true;
    mGameStart["tableId"] = Table().Id();
    StartGame();
    EXPECT_FALSE(engine::Scene::Find("/Matchmaking"));
    ExpectPlayGoesOn();
}

/// Seconds from the host's next "GameStart" to the player's answer to the give-up: in the search, or in play.
class GiveUpAnsweredLate : public Interruption, public testing::WithParamInterface<double> {};

TEST_P(GiveUpAnsweredLate, LeavesTheGameThatTheHostHasStartedSincePlayingAndUntold) {
    StartMatch();
    const std::int64_t givenUp = Table().Id();
    mNetwork->isServerUp = false;
    mServer->Drop(kUser);
    ASSERT_TRUE(RunUntil([] { return view::ShowsKey("retry_connect_count_exhaust"); }));
    mNetwork->isServerUp = true;
    StartGame();
    RunFor(GetParam());
    Answer("Okay");
    ASSERT_TRUE(RunUntil([&] { return Table().Id() != givenUp && HasBegun() && IsQuiet(); }));
    ExpectPlayGoesOn();
    EXPECT_THAT(HostGot("GameEnd"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Delays, GiveUpAnsweredLate, testing::Values(0.0, 8.0),
                         [](const auto& info) { return info.param > 0 ? "InPlay" : "InTheSearch"; });

TEST_F(Interruption, MatchmakingCannotBeRejoined) {
    mRules.fillTime = 100;
    StartGame();
    RunFor(1);
    for (int times = 0; times < 2; ++times) {
        SetInBackground(true);
        SetInBackground(false);
    }
    RunFor(1);
    EXPECT_TRUE(view::ShowsKey("player_disconnect_in_match_making_min_max_or_network"));
    ExpectCleanReturnToLobby();
}

// A search that could not read a message may have missed its match found, which the server does not send
// again: a lost connection must not send a player who has a seat to the lobby.
class UnreadMatchFound : public Interruption, public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(UnreadMatchFound, IsNotLostWithTheConnection) {
    const auto [isEnvelopeUnreadable, isBackground] = GetParam();
    Boot();
    mNetwork->onServerText = [isEnvelopeUnreadable](std::string& text) {
        if (!text.starts_with(R"({"type":1700,)")) {
            return;
        }
        if (isEnvelopeUnreadable) {
            text.resize(text.size() / 2);
        } else {
            text.replace(text.find(R"("players":)"), 10, R"("players":7,"unread":)");
        }
    };
    StartGame();
    ASSERT_TRUE(RunUntil([this] {
        const standin::Table* table = mServer->TableOf(kUser);
        return table != nullptr && table->Phase() == standin::TablePhase::AwaitingReady;
    }));
    RunFor(1);
    mNetwork->onServerText = nullptr;
    if (isBackground) {
        SetInBackground(true);
        SetInBackground(false);
    } else {
        mServer->Drop(kUser);
    }
    RunFor(1);
    EXPECT_FALSE(view::ShowsKey("player_disconnect_in_match_making_min_max_or_network"));
    ASSERT_TRUE(RunUntil([this] { return HasBegun(); }));
    ExpectPlayGoesOn();
    EXPECT_FALSE(IsBackInLobby());
    EXPECT_THAT(mNetwork->urls.back(), EndsWith("&table_id=1001"));
}

INSTANTIATE_TEST_SUITE_P(Ways, UnreadMatchFound, testing::Combine(testing::Bool(), testing::Bool()));

// Nor is the start, with the line kept: the search says that it is ready, as the match found asks, and the
// match starts once the table is full, not when the server has tired of waiting. The screen then says that
// the match was found.
class UnreadMatchFoundAtTheTable : public Interruption, public testing::WithParamInterface<bool> {};

TEST_P(UnreadMatchFoundAtTheTable, StillStartsTheMatchAtOnce) {
    const bool isEnvelopeUnreadable = GetParam();
    mRules.fillTime = 6;
    Boot();
    mNetwork->onServerText = [isEnvelopeUnreadable](std::string& text) {
        if (text.starts_with(R"({"type":1700,)") && isEnvelopeUnreadable) {
            text.resize(text.size() / 2);
        } else if (text.starts_with(R"({"type":1700,)")) {
            text.replace(text.find(R"("players":)"), 10, R"("players":7,"unread":)");
        }
    };
    const auto phase = [this] { return mServer->TableOf(kUser)->Phase(); };
    StartGame();
    ASSERT_TRUE(RunUntil([this] { return mServer->TableOf(kUser) != nullptr; }));
    RunFor(4);
    EXPECT_EQ(phase(), standin::TablePhase::Filling);
    ASSERT_TRUE(RunUntil([&] { return phase() != standin::TablePhase::Filling; }));
    ASSERT_TRUE(RunUntil([&] { return phase() == standin::TablePhase::Countdown; }, 1))
        << "the module does not say that it is ready";
    RunFor(0.5);
    EXPECT_TRUE(view::ShowsKey("match_found"));
    EXPECT_FALSE(view::ShowsKey("searching_for_opponents"));
    EXPECT_FALSE(view::Find("/Matchmaking", "BackButton") &&
                 view::Find("/Matchmaking", "BackButton")->IsActive());
    ASSERT_TRUE(RunUntil([this] { return HasBegun(); }));
    ExpectPlayGoesOn();
    EXPECT_FALSE(view::Dialog());
    EXPECT_FALSE(IsBackInLobby());
}

INSTANTIATE_TEST_SUITE_P(EnvelopeOrPayload, UnreadMatchFoundAtTheTable, testing::Bool());

// A line lost in the foreground while the match found still waits behind refusals that each show a toast, on
// a phone whose frames are slow: the rejoin, half a second later, must know that the search has been matched.
TEST_F(Interruption, AMatchFoundStillWaitingWhenTheLineDropsIsRejoined) {
    mRules.fillTime = 2;
    StartGame();
    ASSERT_TRUE(RunUntil([] {
        const auto& tables = Bound<view::rura::GameDataModel>()->serverGameData;
        return tables.GetGameState(tables.ActiveGameTableSocketId()) == view::rura::GameState::InMatchMaking;
    }));
    mNetwork->Stall(4);
    for (const char* code : {"E004", "E003", "E007"}) {
        mNetwork->Inject(fmt::format(
            R"({{"type":1000,"success":false,"data":{{}},"error":{{"code":"{}","msg":"No"}}}})", code));
    }
    ASSERT_TRUE(RunUntil([this] { return Table().Phase() != standin::TablePhase::Filling; }, 3));
    mNetwork->Close(engine::CloseCode::kLost);
    mFrameSeconds = 0.6;
    RunFor(4);
    mFrameSeconds = 1.0 / 30;
    EXPECT_FALSE(view::ShowsKey("player_disconnect_in_match_making_min_max_or_network"));
    ASSERT_TRUE(RunUntil([this] { return HasBegun(); }));
    ExpectPlayGoesOn();
    EXPECT_FALSE(IsBackInLobby());
    EXPECT_THAT(mNetwork->urls.back(), EndsWith("&table_id=1001"));
}

TEST_F(Interruption, ASearchThatMissedAMessageEndsInTheLobbyWhenItsSeatIsGone) {
    mRules.fillTime = 100;
    StartGame();
    RunFor(1);
    mNetwork->Inject("not JSON");
    RunFor(1);
    mServer->Drop(kUser);
    ExpectCleanReturnToLobby();
    EXPECT_THAT(mNetwork->urls, SizeIs(2)) << "the rejoin is tried once";
}

TEST_F(Interruption, LeavingOneTableKeepsThePlayerAtTheOther) {
    StartMatch();
    standin::Table& first = Table();
    StartMatch(3);
    Table().Abandon("MatchNotFound");
    RunFor(6);
    EXPECT_FALSE(IsBackInLobby());
    EXPECT_THAT(mNetwork->urls.back(), EndsWith("&table_id=1001"));
    EXPECT_THAT(view::Differences(first), IsEmpty());
}

// Also a search that has missed a message, and so may have been matched.
class LeavingOneTable : public Interruption, public testing::WithParamInterface<bool> {};

TEST_P(LeavingOneTable, EndsASearchAtAnotherWithOneMessageToTheHost) {
    StartGame();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(view::Board()); }));
    StartGame(3);
    ASSERT_TRUE(RunUntil([&] { return EventNames().back() == "rura_player_matching_screen_loaded"; }));
    if (GetParam()) {
        mNetwork->Inject("not JSON");
        RunFrame();
    }
    const std::size_t connections = mNetwork->urls.size();
    Bound<view::rura::SigBackToLobby>()->Dispatch(1);
    RunFor(6);
    SetInBackground(true);
    SetInBackground(false);
    RunFor(6);
    EXPECT_EQ(HostGot("GameEnd").size(), 1);
    EXPECT_EQ(mNetwork->urls.size(), connections) << "nothing is left to come back to";
}

INSTANTIATE_TEST_SUITE_P(Searches, LeavingOneTable, testing::Bool());

TEST_F(Interruption, ATripToTheBackgroundBeforeTheTableRegistersComesBackToIt) {
    const auto tripBeforeRegistering = [this] {
        ASSERT_FALSE(mNetwork->IsQuiet()) << "the register reply should still be on its way";
        const std::string url = mNetwork->urls.back();
        SetInBackground(true);
        SetInBackground(false);
        EXPECT_EQ(mNetwork->urls.back(), url) << "the table asks for the same again";
        ASSERT_FALSE(view::ShowsKey("retry_connect_count_exhaust"));
        ASSERT_TRUE(RunUntil([this] { return HasBegun(); }));
        ExpectPlayGoesOn();
    };

    Boot();
    mNetwork->latency = 0.2;
    StartGame();
    ASSERT_NO_FATAL_FAILURE(tripBeforeRegistering());

    // Or after "Play again", before the next table registers.
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    Press("/Results", "PlayAgain");
    StartGame();
    ASSERT_NO_FATAL_FAILURE(tripBeforeRegistering());

    // Or when the server has asked for a new match.
    const std::size_t connections = mNetwork->urls.size();
    Inject(2500, "{}");
    ASSERT_TRUE(RunUntil([&] { return mNetwork->urls.size() > connections; }));
    ASSERT_NO_FATAL_FAILURE(tripBeforeRegistering());
    EXPECT_THAT(HostGot("GameEnd"), IsEmpty());
}

// After "Play again" the module holds no table until the host's next "GameStart": being away meanwhile has
// lost nothing.
TEST_F(Interruption, BeingAwayWhileTheHostPicksTheNextTableLosesNothing) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the background",
         [this] {
             SetInBackground(true);
             RunFor(5);
             SetInBackground(false);
         }},
        {"no network",
         [this] {
             SetOnline(false);
             RunFor(8);
             SetOnline(true);
         }},
    };
    StartMatch();
    // Also when the table was one that replaced another at the server's request.
    for (const bool isReplacement : {false, true}) {
        for (const auto& [way, beAway] : ways) {
            SCOPED_TRACE(way);
            SCOPED_TRACE(isReplacement ? "after a new match" : "");
            if (isReplacement) {
                Table().RequestNewMatch();
                ExpectPlayGoesOn();
            }
            Table().Remove(PlayerIn(3), standin::Departure::Left);
            ASSERT_TRUE(RunUntil(view::ShowsResults));
            Press("/Results", "PlayAgain");
            const std::size_t connections = mNetwork->urls.size();
            beAway();
            RunFor(5);
            EXPECT_FALSE(view::Dialog());
            EXPECT_THAT(HostGot("GameEnd"), IsEmpty());
            EXPECT_EQ(mNetwork->urls.size(), connections) << "there is no table to ask for";

            SendToModule("GameStart", mGameStart.Dump());
            ASSERT_TRUE(RunUntil([this] { return HasBegun(); }));
            ExpectPlayGoesOn();
            EXPECT_EQ(mNetwork->urls.size(), connections + 1);
            EXPECT_THAT(Bound<view::rura::GameDataModel>()->serverGameData.pTables(), SizeIs(1));
        }
    }
    EXPECT_THAT(HostGot("GameEnd"), IsEmpty());
}

TEST_F(Interruption, ADropBeforeTheTableRegistersIsTriedAgain) {
    Boot();
    mNetwork->latency = 0.2;
    StartGame();
    mNetwork->Close(engine::CloseCode::kLost);
    ASSERT_TRUE(RunUntil([this] { return HasBegun(); }));
    ExpectPlayGoesOn();
    EXPECT_THAT(mNetwork->urls, SizeIs(2));
}

TEST_F(Interruption, AResultDuringPlayLeavesTheTableOneToRejoin) {
    StartMatch();
    Inject(111, R"({"leaderBoard":{}})");
    RunFor(1);
    mServer->Drop(kUser);
    RunFor(2);
    EXPECT_THAT(mNetwork->urls, SizeIs(2));
    EXPECT_THAT(mNetwork->urls.back(), EndsWith("&table_id=1001"));
}

// What the server said while the player was away has come, though nothing handled it: a table that the server
// has closed meanwhile cannot be rejoined, and no state can stand in for it.
// Also behind more than a table lets wait.
class ClosedWhileAway : public Interruption, public testing::WithParamInterface<std::tuple<bool, int>> {};

TEST_P(ClosedWhileAway, IsHeardOnTheReturn) {
    const auto [isNewMatch, timeOuts] = GetParam();
    StartMatch();
    SetInBackground(true);
    for (int count = 0; count < timeOuts; ++count) {
        Inject(1300, fmt::format(R"({{"playerId":{}}})", PlayerIn(3)));
    }
    isNewMatch ? Table().RequestNewMatch() : Table().Abandon("Abandoned");
    RunFor(5);
    SetInBackground(false);
    ExpectTheServersLastWordHeard(isNewMatch);
}

INSTANTIATE_TEST_SUITE_P(
    NewMatchOrAbandon, ClosedWhileAway,
    testing::Combine(testing::Bool(),
                     testing::Values(0, static_cast<int>(view::rura::MessageProcessor::kMostWaitingMessages) +
                                            50)));

// Nor in play: a flood costs the table its connection, but not the last word that came behind it.
class ClosedBehindAFlood : public Interruption, public testing::WithParamInterface<bool> {};

TEST_P(ClosedBehindAFlood, IsHeard) {
    const bool isNewMatch = GetParam();
    StartMatch();
    for (std::size_t count = 0; count <= view::rura::MessageProcessor::kMostWaitingMessages; ++count) {
        Inject(1300, fmt::format(R"({{"playerId":{}}})", PlayerIn(3)));
    }
    isNewMatch ? Table().RequestNewMatch() : Table().Abandon("Abandoned");
    ExpectTheServersLastWordHeard(isNewMatch);
    EXPECT_THAT(QuivaneGames::QzDebug::GetLogString(), HasSubstr("more waiting than the table can show"));
}

INSTANTIATE_TEST_SUITE_P(NewMatchOrAbandon, ClosedBehindAFlood, testing::Bool());

// A search whose match was found while the player was away has a seat at that table, whatever else the server
// said meanwhile: the return rejoins it. So does one after "Play again".
class FoundWhileAway : public Interruption, public testing::WithParamInterface<double> {};

TEST_P(FoundWhileAway, IsRejoined) {
    const double secondsAway = GetParam();
    const auto isSearching = [] {
        const view::rura::ServerGameData& tables = Bound<view::rura::GameDataModel>()->serverGameData;
        return tables.GetGameState(tables.ActiveGameTableSocketId()) == view::rura::GameState::InMatchMaking;
    };
    StartGame();
    for (const char* round : {"the first search", "after \"Play again\""}) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(RunUntil(isSearching)) << "the search does not register";
        SetInBackground(true);
        RunFor(secondsAway);
        SetInBackground(false);
        RunFor(1);
        EXPECT_FALSE(view::ShowsKey("player_disconnect_in_match_making_min_max_or_network"));
        ASSERT_TRUE(RunUntil([this] { return HasBegun(); }));
        ExpectPlayGoesOn();
        EXPECT_FALSE(IsBackInLobby());
        EXPECT_THAT(mNetwork->urls.back(), EndsWith(fmt::format("&table_id={}", Table().Id())));
        Table().Remove(PlayerIn(3), standin::Departure::Left);
        ASSERT_TRUE(RunUntil(view::ShowsResults));
        Press("/Results", "PlayAgain");
        SendToModule("GameStart", mGameStart.Dump());
    }
    EXPECT_THAT(HostGot("GameEnd"), IsEmpty());
}

// Away for the match found, or for the match found and the start.
INSTANTIATE_TEST_SUITE_P(Seconds, FoundWhileAway, testing::Values(1.5, 20));

// The register answer may come while the player is away, and nothing has handled it on the return: it names
// the table, and no second search opens beside it. A search that heard nothing after it goes to the lobby.
class RegisteredWhileAway : public Interruption, public testing::WithParamInterface<bool> {};

TEST_P(RegisteredWhileAway, IsThatTable) {
    const bool isMatched = GetParam();
    mRules.fillTime = isMatched ? 1 : 100;
    Boot();
    mNetwork->latency = 0.2;
    StartGame();
    ASSERT_TRUE(RunUntil([this] { return mServer->TableOf(kUser) != nullptr; }));
    ASSERT_FALSE(mNetwork->IsQuiet()) << "the register answer should still be on its way";
    SetInBackground(true);
    RunFor(isMatched ? 20 : 1);
    SetInBackground(false);
    if (isMatched) {
        ASSERT_TRUE(RunUntil([this] { return HasBegun(); }));
        ExpectPlayGoesOn();
        EXPECT_THAT(mNetwork->urls, SizeIs(2));
        EXPECT_THAT(mNetwork->urls.back(), EndsWith("&table_id=1001"));
        EXPECT_EQ(Table().Id(), 1001);
    } else {
        RunFor(1);
        EXPECT_TRUE(view::ShowsKey("player_disconnect_in_match_making_min_max_or_network"));
        ExpectCleanReturnToLobby();
        EXPECT_THAT(mNetwork->urls, SizeIs(1));
    }
}

INSTANTIATE_TEST_SUITE_P(MatchedOrNot, RegisteredWhileAway, testing::Bool());

// The line is down while the match ends, so no match end is handed over: the rejoin's result alone says so.
TEST_F(Interruption, AMatchThatEndedWhileAwayIsOverOnceTheRejoinHearsTheResult) {
    StartMatch();
    SetInBackground(true);
    mServer->Drop(kUser);
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    RunFor(12);
    SetInBackground(false);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    const std::size_t connections = mNetwork->urls.size();
    mServer->Drop(kUser);
    RunFor(5);
    EXPECT_EQ(mNetwork->urls.size(), connections) << "a match that is over is not rejoined";
    Press("/Results", "Lobby");
    ExpectCleanReturnToLobby();
}

// The server finds a match for a search only. A match found that comes with the match end, handled at the
// results or only read on a trip away just after the match end, changes nothing: the match that is over is
// not rejoined.
class MatchFoundAfterTheResults : public Interruption, public testing::WithParamInterface<bool> {};

TEST_P(MatchFoundAfterTheResults, ChangesNothing) {
    const bool isAway = GetParam();
    const auto isOver = [] {
        const view::rura::ServerGameData& tables = Bound<view::rura::GameDataModel>()->serverGameData;
        return tables.GetGameState(tables.ActiveGameTableSocketId()) == view::rura::GameState::Completed;
    };
    StartMatch();
    // Both arrive in one frame, the match end first.
    mNetwork->Stall(0.5);
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    RunFrame();
    Inject(1700, fmt::format(R"({{"tableId":{},"gameId":1,"players":[]}})", Table().Id()));
    ASSERT_TRUE(RunUntil(isOver));
    const std::size_t connections = mNetwork->urls.size();
    if (isAway) {
        SetInBackground(true);
        SetInBackground(false);
    }
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    RunFor(2);
    SetInBackground(true);
    SetInBackground(false);
    RunFor(5);
    EXPECT_EQ(mNetwork->urls.size(), connections) << "a match that is over is not rejoined";
    EXPECT_TRUE(view::ShowsResults());
    EXPECT_FALSE(view::ShowsKey("match_found"));
    Press("/Results", "Lobby");
    ExpectCleanReturnToLobby();
}

INSTANTIATE_TEST_SUITE_P(HandledOrReadAway, MatchFoundAfterTheResults, testing::Bool());

// The full state that follows a refusal replays the same roll, which must not bring the same move again.
// What is still allowed is offered: another token, or else the skip. When nothing is left, the player is
// told why the turn runs out, which the server counts as missed.
class Refusal : public Interruption {
protected:
    long Moves() const {
        return std::ranges::count_if(
            mNetwork->requests, [](const std::string& text) { return text.starts_with(R"({"type":30,)"); });
    }

    /// The keys of the toasts from now on.
    std::vector<std::string>& HearToasts() {
        mToastListener = engine::SceneObject::Make("ToastListener");
        Bound<QuivaneGames::SigShowToast>()->AddListener(
            {mToastListener,
             [this](const std::string& key, bool, QuivaneGames::ToastLength) { mToasts.push_back(key); }});
        return mToasts;
    }

private:
    engine::Ref<engine::SceneObject> mToastListener;
    std::vector<std::string> mToasts;
};

class RefusedMove : public Refusal, public testing::WithParamInterface<bool> {};

TEST_P(RefusedMove, IsNotSentAgainForTheSameRollAndWhatIsLeftIsTried) {
    const bool isSkip = GetParam();
    mRules.outOnSix = isSkip;
    StartMatch();
    const int step = isSkip ? 0 : 4;
    Arrange({{1, {step, 56, 56, 56}}});
    const std::vector<std::string>& toasts = HearToasts();
    Roll(3);
    ASSERT_TRUE(RunUntil([&] { return !mNetwork->IsQuiet(); }));
    ASSERT_TRUE(RunUntil([&] { return mNetwork->IsQuiet(); }));
    mServer->RejectNextRequest(kUser, "E005");
    // The only token was refused, and then the skip, which the server allows only when no token can go; the
    // state after the second refusal is asked for once the first has had its while.
    ASSERT_TRUE(RunUntil([&] { return view::ShowsKey("no_move_left"); }, 10));
    EXPECT_EQ(Moves(), isSkip ? 1 : 2);
    Tap(view::Token(1, 1)->Owner());
    RunFor(1);
    EXPECT_EQ(Moves(), isSkip ? 1 : 2) << "neither by itself nor by a tap";
    EXPECT_THAT(view::OfferedTokens(), IsEmpty());
    ASSERT_TRUE(RunUntil([this] { return Table().CurrentPlayer().id != kUser; }, 40)) << "the turn runs out";
    EXPECT_EQ(Table().FindPlayer(kUser)->StepOf(1), step);
    EXPECT_EQ(Table().FindPlayer(kUser)->missedTurns, 1);
    std::vector<std::string> expected(isSkip ? 1 : 2, "move_validation_error");
    expected.emplace_back("no_move_left");
    EXPECT_EQ(toasts, expected);
    // Out on six, play may not score for a while.
    isSkip ? ExpectTableInStep() : ExpectPlayGoesOn();
}

INSTANTIATE_TEST_SUITE_P(MoveOrSkip, RefusedMove, testing::Bool());

TEST_F(Refusal, OfAMoveLeavesTheOtherTokensToChoose) {
    StartMatch();
    Arrange({{1, {4, 10, 20, 56}}});
    Roll(3);
    ASSERT_TRUE(RunUntil([] { return view::OfferedTokens().size() == 3; }, 3));
    mServer->RejectNextRequest(kUser, "E006");
    Tap(view::Token(1, 1)->Owner());
    ASSERT_TRUE(RunUntil([] { return view::OfferedTokens().size() == 2; }, 5));
    EXPECT_THAT(view::OfferedTokens(), ElementsAre(view::Token(1, 2), view::Token(1, 3)));
    EXPECT_EQ(Moves(), 1) << "a choice is the player's";
    Tap(view::Token(1, 2)->Owner());
    ASSERT_TRUE(RunUntil([this] { return Table().FindPlayer(kUser)->StepOf(2) == 13; }, 3));
    ExpectPlayGoesOn();
}

// These say that the server's state has failed, not that the move is wrong: once the state has come, the
// same move is sent again, so that the turn is not lost.
class StateFailureOnAMove : public Refusal, public testing::WithParamInterface<const char*> {};

TEST_P(StateFailureOnAMove, SendsTheMoveAgain) {
    StartMatch();
    Arrange({{1, {4, 56, 56, 56}}});
    const std::vector<std::string>& toasts = HearToasts();
    Roll(3);
    ASSERT_TRUE(RunUntil([&] { return !mNetwork->IsQuiet(); }));
    ASSERT_TRUE(RunUntil([&] { return mNetwork->IsQuiet(); }));
    mServer->RejectNextRequest(kUser, GetParam());
    ASSERT_TRUE(RunUntil([this] { return Table().FindPlayer(kUser)->StepOf(1) == 7; }, 10));
    EXPECT_EQ(Moves(), 2);
    EXPECT_THAT(toasts, IsEmpty());
    EXPECT_EQ(Table().FindPlayer(kUser)->missedTurns, 0);
    ExpectPlayGoesOn();
}

INSTANTIATE_TEST_SUITE_P(Codes, StateFailureOnAMove, testing::Values("E008", "E013"),
                         [](const auto& info) { return std::string(info.param); });

// A move refused because the screen was behind is another move once the state has put the token right.
TEST_F(Interruption, AMoveRefusedFromAStaleCellGoesFromTheTrueOne) {
    StartMatch();
    Arrange({{1, {4, 56, 56, 56}}});
    mNetwork->onServerText = [](std::string& text) {
        if (text.starts_with(R"({"type":41,)")) {
            text.clear();
        }
    };
    Table().PlaceTokens(1, {10, 56, 56, 56});
    RunFor(1);
    mNetwork->onServerText = nullptr;
    const auto token = view::Token(1, 1);
    ASSERT_EQ(token->pPathPosition(), 4) << "the screen should be behind";
    Roll(3);
    ASSERT_TRUE(RunUntil([&] { return token->CanBeSelected(); }, 5)) << "after a refusal it waits for a tap";
    EXPECT_EQ(token->pPathPosition(), 10);
    Tap(token->Owner());
    ASSERT_TRUE(RunUntil([this] { return Table().FindPlayer(kUser)->StepOf(1) == 13; }, 3));
    ExpectPlayGoesOn();
}

// What follows is a server that is not ours: it leaves things out, or says things that make no sense.

using OddServer = Interruption;

TEST_F(OddServer, NoMessageBlocksTheQueue) {
    StartMatch();
    const std::string opponent = std::to_string(PlayerIn(3));
    const std::string move = R"(,"moveData":{"diceValue":1,"ruraMenPositions":{"id":)";
    const std::pair<int, std::string> messages[] = {
        {9999, "{}"},
        {1400, R"({"playerId":[]})"},
        {41, R"({"playerData":7})"},
        {101, "[]"},
        {1200, R"("text")"},
        {31, "null"},
        {1100, "{}"},
        {1100, R"({"playerId":99)" + move + R"(1,"fromPosition":27,"toPosition":28}}})"},
        {1100, R"({"playerId":)" + opponent + move + R"(9,"fromPosition":27,"toPosition":28}}})"},
        {1100, R"({"playerId":)" + opponent + move + R"(1,"fromPosition":777,"toPosition":28}}})"},
        {2100, R"({"playerId":7,"diceValue":9})"},
        {1300, R"({"playerId":99})"},
    };
    // One a frame: the full state that an unreadable one asks for would take the place of those still
    // waiting.
    for (const auto& [type, data] : messages) {
        Inject(type, data);
        RunFrame();
    }
    mNetwork->Inject("not JSON");
    ExpectPlayGoesOn();
    EXPECT_TRUE(mLog.Contains("No Mapping found for command: 9999"));
}

TEST_F(OddServer, AnUnreadableMessageInPlayBringsTheFullStateAtMostOnceInAWhile) {
    const auto askedForState = [this] { return std::ranges::count(mNetwork->requests, R"({"type":40})"); };
    StartGame();
    RunFor(0.5);
    mNetwork->Inject("not JSON");
    RunFor(0.5);
    EXPECT_EQ(askedForState(), 0) << "a table in matchmaking has no state to ask for";

    ASSERT_TRUE(RunUntil([this] { return HasBegun() && IsQuiet(); }));
    bool isGarbled = false;
    mNetwork->onServerText = [&](std::string& text) {
        if (!isGarbled && text.starts_with(R"({"type":1100,)")) {
            text.resize(text.size() / 2);
            isGarbled = true;
        }
    };
    Roll(3);
    const auto token = view::Token(LocalSeat(), 1);
    ASSERT_TRUE(RunUntil([&] { return token->CanBeSelected(); }, 3));
    Tap(token->Owner());
    ExpectTableInStep();
    EXPECT_TRUE(isGarbled);
    EXPECT_EQ(askedForState(), 1);

    const auto garble = [this] {
        for (int times = 0; times < 3; ++times) {
            mNetwork->Inject(R"({"type":14)");
            Inject(1400, R"({"playerId":[]})");
        }
        RunFor(1);
    };
    for (int asked = 2; asked < 6; asked += 2) {
        RunFor(5);
        garble();
        EXPECT_EQ(askedForState(), asked);
        garble();
        EXPECT_EQ(askedForState(), asked) << "not again so soon";
        RunFor(4);
        EXPECT_EQ(askedForState(), asked + 1) << "but once more when the while is over";
    }
    ExpectPlayGoesOn();
}

// Whatever keeps the state from coming, the table asks again once in a while until it comes; neither a
// server that says the match has not started nor one that garbles each state is asked in a loop.
TEST_F(OddServer, AStateThatIsRefusedOrUnreadableIsAskedForOnceInAWhileUntilOneComes) {
    const auto askedForState = [this] { return std::ranges::count(mNetwork->requests, R"({"type":40})"); };
    const std::pair<const char*, std::function<void(std::string&)>> replies[] = {
        {"refused",
         [](std::string& text) {
             text =
                 R"({"type":41,"success":false,"error":{"code":"E013","msg":"The match has not started"}})";
         }},
        {"unreadable", [](std::string& text) { text.resize(text.size() / 2); }},
    };
    mRules.turnTime = 80000;
    StartMatch();
    int steps = 0;
    for (const auto& [kind, garble] : replies) {
        SCOPED_TRACE(kind);
        mNetwork->onServerText = [&garble](std::string& text) {
            if (text.starts_with(R"({"type":41,)")) {
                garble(text);
            }
        };
        const auto before = askedForState();
        mNetwork->Inject("not JSON");
        RunFor(1);
        // What the server shows of this is lost with the rest.
        Table().PlaceTokens(LocalSeat(), {steps += 5, 0, 0, 0});
        RunFor(28);
        EXPECT_THAT(askedForState() - before, testing::AllOf(testing::Ge(5), testing::Le(7)));
        mNetwork->onServerText = nullptr;
        ExpectTableInStep();
    }
    ExpectPlayGoesOn();
}

// A refusal of the request for the state is not about any move or roll of the player's.
TEST_F(OddServer, AStateThatIsRefusedForAMoveOrATurnShowsNoToastAndIsAskedForOnceInAWhile) {
    const auto askedForState = [this] { return std::ranges::count(mNetwork->requests, R"({"type":40})"); };
    mRules.turnTime = 80000;
    StartMatch();
    int toasts = 0;
    const auto listener = engine::SceneObject::Make("ToastListener");
    Bound<QuivaneGames::SigShowToast>()->AddListener(
        {listener, [&](const std::string&, bool, QuivaneGames::ToastLength) { ++toasts; }});
    for (const char* code : {"E003", "E004", "E007", "E012"}) {
        SCOPED_TRACE(code);
        mNetwork->onServerText = [code](std::string& text) {
            if (text.starts_with(R"({"type":41,)")) {
                text =
                    fmt::format(R"({{"type":41,"success":false,"error":{{"code":"{}","msg":"No"}}}})", code);
            }
        };
        const auto before = askedForState();
        mNetwork->Inject("not JSON");
        RunFor(21);
        EXPECT_THAT(askedForState() - before, testing::AllOf(testing::Ge(4), testing::Le(5)));
        EXPECT_EQ(toasts, 0);
        mNetwork->onServerText = nullptr;
        ExpectTableInStep();
    }
    ExpectPlayGoesOn();
}

// The catch-up asks again while a move is shown, and the table's last word may wait behind the move: the
// server has closed the table by then, and sends no state in its place.
class ClosedDuringACatchUp : public OddServer, public testing::WithParamInterface<bool> {};

TEST_P(ClosedDuringACatchUp, IsHeardAfterTheMove) {
    const bool isNewMatch = GetParam();
    const auto askedForState = [this] { return std::ranges::count(mNetwork->requests, R"({"type":40})"); };
    StartMatch();
    Arrange({{1, {4, 56, 56, 56}}});
    mNetwork->onServerText = [](std::string& text) {
        if (text.starts_with(R"({"type":41,)")) {
            text.clear();
        }
    };
    mNetwork->Inject("not JSON");
    RunFor(4.6);
    ASSERT_EQ(askedForState(), 1);
    Inject(1100, R"({"playerId":7,"moveData":{"diceValue":6,"ruraMenPositions":{"id":1,"fromPosition":5,)"
                 R"("toPosition":11}}})");
    isNewMatch ? Table().RequestNewMatch() : Table().Abandon("Abandoned");
    mNetwork->onServerText = nullptr;
    RunFor(1);
    ASSERT_EQ(askedForState(), 2) << "the catch-up should have asked again during the move";
    ExpectTheServersLastWordHeard(isNewMatch);
}

INSTANTIATE_TEST_SUITE_P(NewMatchOrAbandon, ClosedDuringACatchUp, testing::Bool());

TEST_F(OddServer, AnUnreadableStartOfTheGameIsMadeGoodByTheFullState) {
    const auto garbleStart = [](std::string& text) {
        if (text.starts_with(R"({"type":101,)")) {
            text.insert(text.find(R"("initData":)") + 11, R"(7,"unread":)");
        }
    };
    Boot();
    mNetwork->onServerText = garbleStart;
    StartMatch();
    ExpectPlayGoesOn();

    // And one who never hears the limit of missed turns is not told that it was 0.
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    Press("/Results", "PlayAgain");
    mNetwork->onServerText = [&](std::string& text) {
        garbleStart(text);
        if (text.starts_with(R"({"type":41,)")) {
            text.clear();
        }
    };
    StartGame();
    ASSERT_TRUE(RunUntil([] { return view::ShowsKey("player_kicked_out_dialog"); }, 200));
    RunFor(1);
    SaveScreenshot("kicked-without-the-limit");
    EXPECT_TRUE(view::ShowsKey("player_kicked_out_dialog_uncounted"));
    EXPECT_FALSE(view::Shows("You missed 0"));
}

TEST_F(OddServer, AFloodCostsTheTableSecondsAndItsConnection) {
    StartMatch(4);
    const auto burst = [this](int messages, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            for (int count = 0; count < messages; ++count) {
                Inject(1300, R"({"playerId":99})");
            }
            RunFrame();
        }
    };
    // All at once, past what a connection lets wait; then in frames of fewer, past what a table holds back
    // while it shows a move. Messages that change nothing would otherwise pass within the frame.
    const std::tuple<int, int, bool, std::string> floods[] = {
        {20'000, 1, false, "More came than could wait"},
        {150, 3, true, "more waiting than the table can show"},
    };
    for (const auto& [messages, frames, isHeld, reason] : floods) {
        const std::size_t connections = mNetwork->urls.size();
        if (isHeld) {
            Arrange({{1, {0, 0, 0, 0}}});
            Inject(1100, R"({"playerId":7,"moveData":{"diceValue":5,"ruraMenPositions":{"id":1,)"
                         R"("fromPosition":1,"toPosition":6}}})");
            ASSERT_TRUE(RunUntil([] { return view::Token(1, 1)->IsHopping(); }, 1));
        }
        const double start = Now();
        burst(messages, frames);
        ExpectTableInStep();
        EXPECT_LT(Now() - start, 4) << messages << " in each of " << frames << " frames";
        EXPECT_EQ(mNetwork->urls.size(), connections + 1) << "the table is rejoined";
        EXPECT_THAT(QuivaneGames::QzDebug::GetLogString(), testing::HasSubstr(reason));
        EXPECT_TRUE(mLog.Contains(reason)) << "the bound that gave way is named in the engine's log too";
        QuivaneGames::QzDebug::ClearLogs();
    }
    // Below both bounds nothing is lost, and the table keeps its connection.
    const std::size_t connections = mNetwork->urls.size();
    burst(100, 1);
    ExpectPlayGoesOn();
    EXPECT_EQ(mNetwork->urls.size(), connections);
}

TEST_F(OddServer, MessagesThatNothingShowsDoNotKeepTheTableBehind) {
    StartMatch();
    Arrange({{1, {4, 56, 56, 56}}});
    for (int count = 0; count < 190; ++count) {
        Inject(count % 2 == 0 ? 4242 : 1800, "{}");
    }
    Roll(3);
    EXPECT_TRUE(RunUntil([] { return view::Token(1, 1)->IsHopping(); }, 1.5)) << "the roll comes late";
    ExpectPlayGoesOn();
}

// The same for messages that the table hears, when they change nothing on it.
TEST_F(OddServer, MessagesThatChangeNothingDoNotKeepTheTableBehind) {
    StartMatch();
    Arrange({{1, {4, 56, 56, 56}}});
    const std::pair<int, const char*> repeats[] = {
        {21, R"({"ok":true})"},
        {1001, R"({"connectionId":"again"})"},
        {1600, R"({"playerId":99})"},
    };
    for (const auto& [type, data] : repeats) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(RunUntil(view::IsDiceWaiting, 60));
        for (int count = 0; count < 190; ++count) {
            Inject(type, data);
        }
        Roll(3);
        EXPECT_TRUE(RunUntil([] { return view::Token(1, 1)->IsHopping(); }, 1.5)) << "the roll comes late";
        ExpectTableInStep();
    }
    ExpectPlayGoesOn();
}

// A server that replays a backlog on each rejoin floods the connection before its opening is handled.
TEST_F(OddServer, AFloodBeforeTheOpeningCountsAsADropAfterIt) {
    StartMatch();
    int floods = 0;
    mNetwork->onAccepted = [&] {
        if (floods < 6) {
            ++floods;
            for (int count = 0; count < 1500; ++count) {
                mNetwork->Inject(R"({"type":1300,"success":true,"data":{"playerId":99}})");
            }
        }
    };
    mNetwork->Close(engine::CloseCode::kLost);
    ASSERT_TRUE(RunUntil([&] { return floods == 6; }));
    EXPECT_FALSE(view::ShowsKey("retry_connect_count_exhaust")) << "each flooded connection had opened";
    ExpectPlayGoesOn();
    EXPECT_TRUE(QuivaneGames::QzDebug::GetLogString().find("More came than could wait") != std::string::npos);
}

TEST_F(OddServer, AMissingBoardStillLeadsToTheResults) {
    mGameStart["styleName"] = "nosuchstyle";
    StartGame();
    RunFor(10);
    mServer->Drop(kUser);
    RunFor(5);
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    EXPECT_TRUE(RunUntil(view::ShowsResults));
    EXPECT_FALSE(UiLoadingCursor::IsActive());
}

// The board of a table comes in the style of its own start, whatever the host has started since.
TEST_F(OddServer, AStyleThatDoesNotLoadSpoilsOnlyItsOwnTable) {
    mRules.fillTime = 10;
    StartGame();
    RunFor(1);
    mGameStart["styleName"] = "nosuchstyle";
    StartGame(3);
    ASSERT_TRUE(RunUntil([] { return engine::Scene::FindAll<view::rura::Board>().size() == 1; }, 30));
    RunFor(5);
    const auto boards = engine::Scene::FindAll<view::rura::Board>();
    ASSERT_THAT(boards, SizeIs(1));
    EXPECT_EQ(boards.front()->pSocketId(), 1);
    ASSERT_TRUE(view::Token(1, 1));
    ASSERT_TRUE(view::Token(3, 1));
    // Unloaded, every seat's token shows the one figure of the template.
    EXPECT_NE(view::Token(1, 1)->GetSprite(), view::Token(3, 1)->GetSprite())
        << "the tokens take their figures from their own table's style";
}

TEST_F(OddServer, AFullStateWinsOverWhateverIsShown) {
    StartMatch(3);
    Arrange({{1, {40}}, {2, {30}}});
    Inject(1600, fmt::format(R"({{"playerId":{}}})", PlayerIn(3)));
    ASSERT_TRUE(RunUntil([] { return !view::Token(3, 1); }));

    // While one token hops and another walks back, past the queue that would normally hold the state up.
    for (const bool isWalking : {false, true}) {
        Inject(
            1100,
            R"({"playerId":7,"moveData":{"ruraMenPositions":{"id":1,"fromPosition":41,"toPosition":44}}})");
        ASSERT_TRUE(RunUntil(
            [&] { return isWalking ? view::Token(2, 1)->IsWalkingBack() : view::Token(1, 1)->IsHopping(); }));
        Bound<view::rura::SigProcessNextPacket>()->Dispatch(1);
        Arrange({{1, {40}}});
        RunFor(2);
        ExpectTableInStep();
    }

    Inject(41, R"({"playerData":[{"playerId":7,"seatNo":1,"ruramen":[{"id":4,"currentPosition":103}]},)"
               R"({"playerId":8,"seatNo":3,"ruramen":[{"id":1,"currentPosition":103}]}]})");
    RunFor(1);
    EXPECT_THAT(view::Board()->GetComponentsInChildren<view::rura::Ruraman>(),
                ElementsAre(view::Token(1, 4)));
    EXPECT_EQ(view::Token(1, 4)->pCell()->pIndex(), 103);
    Table().PlaceTokens(1, {});
    ExpectPlayGoesOn();
}

// A table that gives the player no seat cannot be shown. Laid out, it left an empty board, at which the
// player's turns ran out until the server sent the player away.
TEST_F(OddServer, AStateOrAStartWithoutTheLocalSeatIsAskedForAgain) {
    StartMatch(3);
    const std::string others = R"([{"playerId":8,"seatNo":2,"ruramen":[{"id":1,"currentPosition":14}]},)"
                               R"({"playerId":9,"seatNo":3,"ruramen":[{"id":1,"currentPosition":27}]}])";
    const std::string unknownSeat = R"([{"playerId":7,"seatNo":9,"ruramen":[{"id":1,"currentPosition":1}]}])";
    const auto statesAsked = [this] { return std::ranges::count(mNetwork->requests, R"({"type":40})"); };
    for (const auto& [type, data] :
         {std::pair{41, fmt::format(R"({{"playerData":{}}})", others)},
          std::pair{41, fmt::format(R"({{"playerData":{}}})", unknownSeat)},
          std::pair{
              101, fmt::format(R"({{"gameType":"Classic","initData":{{"playersInitData":{}}}}})", others)}}) {
        const auto asked = statesAsked();
        Inject(type, data);
        ASSERT_TRUE(RunUntil([&] { return statesAsked() > asked; }, 6)) << data;
        ExpectPlayGoesOn();
    }
}

// The local seat plays each roll that the server gives it once. A roll that came again once it was shown sent
// the move a second time, and one outside the player's turn sent a move that was not the player's to make.
TEST_F(OddServer, ARollThatComesAgainOrOutOfTurnIsNotPlayed) {
    mRules.outOnSix = true;
    StartMatch(2);
    Arrange({{1, {10}}});
    std::string roll;
    mNetwork->onServerText = [&](std::string& text) {
        const bool isLocal = text.find(R"("playerId":7,)") != std::string::npos;
        roll = text.starts_with(R"({"type":2100,)") && isLocal ? text : roll;
    };
    const auto movesSent = [this] {
        return std::ranges::count_if(
            mNetwork->requests, [](const std::string& text) { return text.starts_with(R"({"type":30,)"); });
    };
    mNetwork->latency = 0.3;
    Roll(3);
    ASSERT_TRUE(RunUntil([&] { return movesSent() == 1; }, 3));
    mNetwork->Inject(roll);
    ASSERT_TRUE(RunUntil([this] { return Table().CurrentPlayer().id != kUser && IsQuiet(); }));
    mNetwork->Inject(roll);
    RunFor(3);
    EXPECT_EQ(movesSent(), 1);
    EXPECT_THAT(view::Texts(), Not(Contains(HasSubstr("turn"))));
    mNetwork->latency = 0;
    ExpectPlayGoesOn();
}

// A roll for the local player that no face of the dice shows is not played, and the full state brings the
// roll that the server holds. Left at that, the dice spun until the turn ran out, which the player missed.
TEST_F(OddServer, ARollThatNoFaceShowsBringsTheFullState) {
    mRules.outOnSix = true;
    StartMatch(2);
    Arrange({{1, {10}}});
    for (const char* value : {"0", "9", "-1"}) {
        SCOPED_TRACE(value);
        bool isGarbled = false;
        mNetwork->onServerText = [&](std::string& text) {
            if (!isGarbled && text.starts_with(R"({"type":2100,)") &&
                text.find(R"("playerId":7)") != std::string::npos) {
                const std::size_t start = text.find(R"("diceValue":)") + 12;
                text.replace(start, text.find_first_of(",}", start) - start, value);
                isGarbled = true;
            }
        };
        const int step = Table().FindPlayer(kUser)->StepOf(1);
        Roll(3);
        ASSERT_TRUE(RunUntil([this] { return Table().CurrentPlayer().id != kUser; }));
        EXPECT_TRUE(isGarbled);
        EXPECT_EQ(Table().FindPlayer(kUser)->StepOf(1), step + 3);
        EXPECT_EQ(Table().FindPlayer(kUser)->missedTurns, 0);
        mNetwork->onServerText = nullptr;
        ExpectTableInStep();
    }
}

// A move that no token can show leaves the screen behind the server's, and the full state puts it right. One
// of a token that the seat does not have left the token and the score as they were for the rest of the match,
// and one to a cell off the token's way walked it home.
TEST_F(OddServer, AMoveThatNoTokenCanShowBringsTheFullState) {
    mRules.outOnSix = true;
    StartMatch(2);
    Arrange({{1, {10}}});
    for (const auto& [member, value] : {std::pair{"id", "9"}, std::pair{"toPosition", "999"}}) {
        mNetwork->onServerText = [&, member = std::string(member),
                                  value = std::string(value)](std::string& text) {
            if (text.starts_with(R"({"type":1100,)") && text.find(R"("playerId":7,)") != std::string::npos) {
                const std::size_t start = text.find(fmt::format(R"("{}":)", member)) + member.size() + 3;
                text.replace(start, text.find_first_of(",}", start) - start, value);
            }
        };
        Roll(3);
        ASSERT_TRUE(RunUntil([this] { return Table().CurrentPlayer().id != kUser; }));
        mNetwork->onServerText = nullptr;
        ExpectTableInStep();
        RunFor(5);
    }
}

// Taken, a turn for a player who is not at the table took the dice away from the player whose turn it was,
// who then missed the turn.
TEST_F(OddServer, ATurnForAPlayerWhoIsNotAtTheTableBringsTheFullState) {
    StartMatch();
    ASSERT_TRUE(RunUntil(view::IsDiceWaiting));
    Inject(1400, R"({"playerId":999,"timeRemaining":15,"extraTimeRemaining":15})");
    ExpectPlayGoesOn();
    EXPECT_EQ(Table().FindPlayer(kUser)->missedTurns, 0);
    EXPECT_THAT(mNetwork->requests, Contains(R"({"type":40})"));
}

// Results that name another table are not this one's. Taken, they ended the player's match on the screen
// while the server played it on: the player went back to the lobby and missed the turns until put out.
TEST_F(OddServer, ResultsForAnotherTableBringTheFullState) {
    StartMatch();
    const auto statesAsked = [this] { return std::ranges::count(mNetwork->requests, R"({"type":40})"); };
    const std::int64_t other = Table().Id() + 1;
    const std::string cards = R"("score_cards":[{"user_id":7,"rank":1,"win_real":50}])";
    for (const int type : {1500, 2300, 111}) {
        for (const auto& data : {fmt::format(R"({{"tableId":{},"leaderBoard":{{{}}}}})", other, cards),
                                 fmt::format(R"({{"leaderBoard":{{"tableId":{},{}}}}})", other, cards)}) {
            SCOPED_TRACE(fmt::format("{} {}", type, data));
            ASSERT_TRUE(RunUntil([this] { return IsQuiet(); }));
            const auto asked = statesAsked();
            Inject(type, data);
            ASSERT_TRUE(RunUntil([&] { return statesAsked() > asked; }, 6));
            EXPECT_FALSE(view::ShowsResults());
            ExpectPlayGoesOn();
        }
    }
    EXPECT_THAT(mNetwork->urls, SizeIs(1));
}

// So is an abandon, a new match or a kick of the player that names another table: each sent the player away
// from a match that the server played on.
TEST_F(OddServer, AnEndOfAnotherTableBringsTheFullState) {
    StartMatch();
    const auto statesAsked = [this] { return std::ranges::count(mNetwork->requests, R"({"type":40})"); };
    const std::int64_t other = Table().Id() + 1;
    for (const auto& [type, data] :
         {std::pair{2400, R"("cancelReason":"Abandoned")"}, std::pair{2500, R"("playerId":7)"},
          std::pair{1200, R"("playerId":7)"}}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(RunUntil([this] { return IsQuiet(); }));
        const auto asked = statesAsked();
        Inject(type, fmt::format(R"({{"tableId":{},{}}})", other, data));
        ASSERT_TRUE(RunUntil([&] { return statesAsked() > asked; }, 6));
        ExpectPlayGoesOn();
    }
    EXPECT_THAT(mNetwork->urls, SizeIs(1));
}

// The start of a match that is in play, sent again, is not laid out again: the full state shows where the
// match has got to. Laid out, it put every token back on its start cell and the scores to 0, and took the
// turn away from the player whose turn it was.
TEST_F(OddServer, AStartThatComesAgainInPlayBringsTheFullState) {
    Boot();
    std::string start;
    mNetwork->onServerText = [&](std::string& text) {
        start = start.empty() && text.find(R"("type":101,)") != std::string::npos ? text : start;
    };
    StartMatch();
    Arrange({{1, {10}}, {3, {20}}});
    ASSERT_FALSE(start.empty());
    const auto statesAsked = std::ranges::count(mNetwork->requests, R"({"type":40})");
    mNetwork->Inject(start);
    ExpectPlayGoesOn();
    EXPECT_GT(std::ranges::count(mNetwork->requests, R"({"type":40})"), statesAsked);

    Inject(1500, R"({"leaderBoard":{"score_cards":[{"user_id":7,"rank":2}]}})");
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    mNetwork->Inject(start);
    RunFor(5);
    EXPECT_TRUE(view::ShowsResults());
    EXPECT_EQ(Bound<view::rura::GameDataModel>()->serverGameData.GetActiveGameData()->gameState,
              view::rura::GameState::Completed);
}

// The server's rules decide what a landing captures: when the screen captures other tokens than the server
// says, the full state shows them where they are. Left at the landing, the player's token stood at its start
// on the screen while it was still on the track.
TEST_F(OddServer, ACaptureThatTheServerDoesNotMakeBringsTheFullState) {
    StartMatch(2);
    Arrange({{1, {10}}, {3, {34}}});
    mNetwork->onServerText = [](std::string& text) {
        if (text.find(R"("type":41,)") != std::string::npos) {
            text.clear();
        }
    };
    // As a server whose rules let the two stand together has it.
    Table().PlaceTokens(3, {36});
    RunFor(1);
    mNetwork->onServerText = nullptr;
    const std::string opponent = std::to_string(PlayerIn(3));
    Inject(1100,
           fmt::format(R"({{"playerId":{},"moveData":{{"diceValue":2,"ruraMenPositions":)"
                       R"({{"id":1,"fromPosition":9,"toPosition":11}}}},"playerScores":{{"7":)"
                       R"({{"score":10}},"{}":{{"score":36,"scoreChange":2}}}},"ruraMensBackToHome":[]}})",
                       opponent, opponent));
    ExpectPlayGoesOn();
}

TEST_F(OddServer, RegisterMessagesAndIdsMayBeLeftOut) {
    Boot();
    mNetwork->onServerText = [](std::string& text) {
        if (text.starts_with(R"({"type":1001,)")) {
            text.clear();
        } else if (text.starts_with(R"({"type":41,)") || text.starts_with(R"({"type":101,)")) {
            text.replace(text.find("tableId"), 7, "unknown");
        }
    };
    StartMatch();
    for (int drops = 0; drops < 2; ++drops) {
        mServer->Drop(kUser);
        ExpectPlayGoesOn();
        EXPECT_THAT(mNetwork->urls.back(), EndsWith("&table_id=1001"));
    }
}

TEST_F(OddServer, TwoTablesThatComeInOneFrameBothGetTheirBoards) {
    Boot();
    for (int tables = 0; tables < 2; ++tables) {
        mServer->Connect({.user = kUser, .seatCount = 2}, {[](const std::string&) {}, [] {}});
    }
    RunFor(20);
    SendToModule("Init", mInit.Dump());
    SendToModule("GameStart", R"({"tableId":1001})");
    SendToModule("GameStart", R"({"tableId":1002})");
    RunFor(3);
    const auto boards = engine::Scene::FindAll<view::rura::Board>();
    ASSERT_THAT(boards, SizeIs(2));
    EXPECT_TRUE(boards[0]->GetSeatPlayer(1) && boards[1]->GetSeatPlayer(1));
}

// A player on a train: the device's network goes away and comes back, often, at any moment of the match.
class Train : public Interruption {
protected:
    Train() {
        // A minute away must not cost the seat for missed turns, which the server decides and not the module.
        mRules.maxMissedTurns = 100;
        mRules.matchTime = 900;
    }

    /// The network as the device sees it: while it is down nothing gets through, and what was open breaks.
    void SetNetwork(bool isUp) {
        mNetwork->isServerUp = isUp;
        if (!isUp) {
            mNetwork->Close(engine::CloseCode::kLost);
        }
        SetOnline(isUp);
    }

    /// Down and up, every so many seconds, for so long, playing whenever the table lets the player.
    void Flap(double everySeconds, double forSeconds) {
        bool isUp = true;
        for (double passed = 0; passed < forSeconds; passed += everySeconds) {
            isUp = !isUp;
            SetNetwork(isUp);
            for (double step = 0; step < everySeconds; step += mFrameSeconds) {
                PlayIfAsked();
                RunFrame();
            }
        }
        SetNetwork(true);
    }

    /// Each time, the sockets break a little before the device sees that the network is gone.
    void BreakBeforeTheDeviceSaysSo(int times) {
        for (int time = 0; time < times; ++time) {
            mNetwork->isServerUp = false;
            mNetwork->Close(engine::CloseCode::kLost);
            RunFor(0.2);
            SetOnline(false);
            RunFor(0.5);
            SetNetwork(true);
            RunFor(0.3);
        }
    }

    void ExpectNoGiveUp() {
        EXPECT_FALSE(view::ShowsKey("retry_connect_count_exhaust"));
        EXPECT_THAT(HostGot("GameEnd"), IsEmpty());
        EXPECT_FALSE(IsBackInLobby());
    }
};

TEST_F(Train, AFlappingNetworkLosesNoMatch) {
    const double periods[] = {0.5, 0.1, 1.7, 4};
    StartMatch();
    for (const double period : periods) {
        SCOPED_TRACE(period);
        Flap(period, 60);
        ExpectNoGiveUp();
        ExpectPlayGoesOn();
    }
}

// Each break schedules an attempt, and the attempts still come due after the table is back by other means.
TEST_F(Train, ASocketThatBreaksBeforeTheDeviceSaysSoLosesNoMatch) {
    StartMatch();
    BreakBeforeTheDeviceSaysSo(60);
    ExpectNoGiveUp();
    ExpectPlayGoesOn();
}

TEST_F(Train, ANetworkDownLongerThanEveryRetryLosesNoMatch) {
    StartMatch();
    SetNetwork(false);
    RunFor(120);
    EXPECT_TRUE(view::ShowsKey("no_network_message"));
    SetNetwork(true);
    ExpectNoGiveUp();
    ExpectPlayGoesOn();
    // Nor does a drop afterwards find the retries spent.
    mServer->Drop(kUser);
    ExpectPlayGoesOn();
}

TEST_F(Train, TheNetworkGoingAtEachMomentOfTheMatchLosesNothing) {
    const auto phaseIs = [this](standin::TablePhase phase) {
        const standin::Table* table = mServer->TableOf(kUser);
        return table != nullptr && table->Phase() == phase;
    };
    const std::pair<const char*, std::function<bool()>> moments[] = {
        {"match found", [&] { return phaseIs(standin::TablePhase::AwaitingReady); }},
        {"countdown", [&] { return phaseIs(standin::TablePhase::Countdown) && view::Board(); }},
        // The player rolls and chooses until a token is on its way.
        {"a hop",
         [this] {
             if (view::IsAnyTokenInFlight()) {
                 return true;
             }
             PlayIfAsked();
             return false;
         }},
    };
    for (const auto& [moment, isNow] : moments) {
        SCOPED_TRACE(moment);
        mHostMessages.clear();
        StartGame();
        ASSERT_TRUE(RunUntil(isNow, 30));
        SetNetwork(false);
        RunFor(4);
        SetNetwork(true);
        ASSERT_TRUE(RunUntil([this] { return HasBegun(); }));
        ExpectNoGiveUp();
        ExpectPlayGoesOn();
        Table().Remove(PlayerIn(3), standin::Departure::Left);
        ASSERT_TRUE(RunUntil(view::ShowsResults));
        Press("/Results", "PlayAgain");
        RunFor(1);
    }
}

TEST_F(Train, TheNetworkGoingAtTheResultsAndAfterPlayAgainLosesNothing) {
    StartMatch();
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    SetNetwork(false);
    RunFor(4);
    SetNetwork(true);
    RunFor(4);
    EXPECT_TRUE(view::ShowsResults());
    EXPECT_FALSE(view::Dialog());
    EXPECT_FALSE(UiLoadingCursor::IsActive());
    Press("/Results", "PlayAgain");
    SetNetwork(false);
    RunFor(4);
    SetNetwork(true);
    RunFor(4);
    EXPECT_FALSE(view::Dialog());
    EXPECT_FALSE(UiLoadingCursor::IsActive());
    SendToModule("GameStart", mGameStart.Dump());
    ASSERT_TRUE(RunUntil([this] { return HasBegun(); }));
    ExpectNoGiveUp();
    ExpectPlayGoesOn();
}

TEST_F(Train, ASearchThatLosesTheNetworkEndsCleanly) {
    mRules.fillTime = 100;
    StartGame();
    RunFor(1);
    SetNetwork(false);
    RunFor(4);
    SetNetwork(true);
    ASSERT_TRUE(RunUntil([this] { return IsBackInLobby(); }));
    RunFor(5);
    EXPECT_FALSE(view::Dialog());
    EXPECT_FALSE(UiLoadingCursor::IsActive());
    EXPECT_THAT(HostGot("GameEnd"), SizeIs(1));
}

TEST_F(Train, TheNetworkAndTheBackgroundInEitherOrderLoseNothing) {
    StartMatch();
    // Down while away, up before the return.
    SetInBackground(true);
    SetNetwork(false);
    RunFor(5);
    SetNetwork(true);
    RunFor(1);
    SetInBackground(false);
    ExpectNoGiveUp();
    ExpectPlayGoesOn();
    // Down while away and still down on the return.
    SetInBackground(true);
    SetNetwork(false);
    RunFor(5);
    SetInBackground(false);
    RunFor(5);
    SetNetwork(true);
    ExpectNoGiveUp();
    ExpectPlayGoesOn();
    // Down before going away, up while away.
    SetNetwork(false);
    RunFor(2);
    SetInBackground(true);
    RunFor(2);
    SetNetwork(true);
    RunFor(2);
    SetInBackground(false);
    ExpectNoGiveUp();
    ExpectPlayGoesOn();
}

TEST_F(Train, TwoTablesOnAFlappingNetworkBothGoOn) {
    StartMatch();
    standin::Table& first = Table();
    StartMatch(3);
    Flap(0.5, 30);
    ExpectNoGiveUp();
    ExpectPlayGoesOn();
    BreakBeforeTheDeviceSaysSo(30);
    ExpectNoGiveUp();
    ExpectPlayGoesOn();
    ASSERT_TRUE(RunUntil([&] { return IsQuiet(); }));
    EXPECT_THAT(Bound<view::rura::GameDataModel>()->serverGameData.pTables(), SizeIs(2));
    EXPECT_TRUE(first.FindPlayer(kUser));
}

TEST_F(Train, RequestsDoNotFloodWhenTheNetworkReturns) {
    StartMatch();
    const std::size_t connections = mNetwork->urls.size();
    Flap(0.5, 30);
    ExpectPlayGoesOn();
    // One rejoin for each return at most, not one for each drop and each return.
    EXPECT_LE(mNetwork->urls.size() - connections, 30U);
    const std::size_t settled = mNetwork->urls.size();
    RunFor(30);
    EXPECT_EQ(mNetwork->urls.size(), settled);
    EXPECT_LE(std::ranges::count(mNetwork->requests, R"({"type":40})"), 30);
}

TEST_F(Train, RetriesSpentOnAServerThatIsDownAreNotSpentOnTheNetwork) {
    StartMatch();
    mNetwork->isServerUp = false;
    mServer->Drop(kUser);
    RunFor(4);
    EXPECT_FALSE(view::ShowsKey("retry_connect_count_exhaust"));
    SetNetwork(false);
    RunFor(20);
    SetNetwork(true);
    ExpectNoGiveUp();
    ExpectPlayGoesOn();
}

TEST_F(Train, TheNetworkGoingWhileTheGameHasGivenUpLeavesOneWayOut) {
    StartMatch();
    mNetwork->isServerUp = false;
    mServer->Drop(kUser);
    ASSERT_TRUE(RunUntil([] { return view::ShowsKey("retry_connect_count_exhaust"); }));
    SetNetwork(false);
    RunFor(4);
    SetNetwork(true);
    RunFor(2);
    EXPECT_FALSE(view::ShowsKey("no_network_message"));
    Answer("Okay");
    ExpectCleanReturnToLobby();
    // Down and up again in the lobby shows nothing over the host.
    SetNetwork(false);
    RunFor(4);
    SetNetwork(true);
    RunFor(2);
    EXPECT_FALSE(view::Dialog());
    EXPECT_FALSE(UiLoadingCursor::IsActive());
}

TEST_F(Train, AFlappingNetworkFromTheCountdownToThePlayLosesNoMatch) {
    StartGame();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(view::Board()); }));
    Flap(0.3, 12);
    ASSERT_TRUE(RunUntil([this] { return HasBegun(); }));
    ExpectNoGiveUp();
    ExpectPlayGoesOn();
}

}  // namespace
}  // namespace test
