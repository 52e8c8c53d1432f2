/*
 * Checks the game's dealings with the app that hosts it: the messages it answers, the events it
 * reports and the logs it uploads. A test sends messages such as Init and GameStart to the module,
 * runs frames until the match reaches some state, and then compares what the host received, which
 * addresses were opened and what is on screen. Changes to mInit, mGameStart, mRules and
 * mModuleOptions come before the call that starts the match or sends the message. The upload tests
 * add a real HTTP service, whose handler counts the bodies it gets.
 */
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <optional>

#include "diagnostics/DiagnosticsSignals.h"
#include "diagnostics/logs/UploadDeviceLogs.h"
#include "engine/core/Files.h"
#include "foundation/QzDebug.h"
#include "match/MatchTest.h"
#include "standin/server/NetworkServer.h"
#include "ui/core/UiBase.h"

namespace test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

using Host = MatchTest;

TEST_F(Host, IsAnsweredWhenItAsksWhetherTheGameIsReady) {
    Boot();
    EXPECT_THAT(HostGot("QuelixReady"), SizeIs(1));
    RunFor(1);
    // Drops what start-up has sent, so that the list below holds only the answers.
    mHostMessages.clear();
    // The type is matched without regard to case: the second spelling gets the same answer as the
    // first.
    for (const char* type : {"IsQuelixReady", "isquelixready", "InitMinigame"}) {
        SendToModule(type);
    }
    RunFrame();
    EXPECT_THAT(mHostMessages, ElementsAre(R"({"type":"QuelixReady"})", R"({"type":"QuelixReady"})",
                                           R"({"type":"MinigameReady"})"));
}

TEST_F(Host, NeedsInitBeforeGameStartAndItsPlaceIsEscaped) {
    Boot();
    SendToModule("GameStart", mGameStart.Dump());
    // An Init that cannot be parsed counts as none, so the GameStart after it is ignored like the
    // one before.
    SendToModule("Init", "{broken");
    SendToModule("GameStart", mGameStart.Dump());
    RunFor(1);
    EXPECT_THAT(mNetwork->urls, IsEmpty());
    EXPECT_FALSE(engine::Scene::Find("/Matchmaking"));

    // Put into the address as it is, this text would add a table_id of its own and cut off the
    // rest at '#'. Escaped, it stays one value: & becomes %26, = becomes %3D, the space %20 and #
    // %23.
    mInit["lat"] = "1&table_id=5 #";
    StartGame(3);
    EXPECT_THAT(
        mNetwork->urls,
        ElementsAre("ws://tables.test/?&template_id=3&channel_id=3&lat=1%26table_id%3D5%20%23&lng=-77.6"));
}

TEST_F(Host, AnInitForAnotherUserLeavesThePlayerTheSeatItSearchedForAndPlaysThenStartsTheNextGame) {
    JsonValue another = mInit;
    another["userId"] = kUser + 1;
    another["cookie"] = "session=8";
    StartGame();
    // Arrives during the search, and the same message comes once more in play; neither may change
    // who is sitting at the table.
    SendToModule("Init", another.Dump());
    ASSERT_TRUE(RunUntil([this] {
        const standin::Table* table = mServer->TableOf(kUser);
        return table != nullptr && table->Phase() == standin::TablePhase::Playing && IsQuiet();
    }));
    SendToModule("Init", another.Dump());
    // The tables know the player by the id it joined them with: missed, its turns would lose the paid seat.
    RollAndMove(4, 1);
    // One address in all: the other user's Init has opened no second connection.
    EXPECT_THAT(mNetwork->urls, SizeIs(1));
    EXPECT_THAT(HostGot("GameEnd"), IsEmpty());

    // Played as the first user, the next game would cost that user, not the one the host has signed in.
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    SendToModule("GameStart", mGameStart.Dump());
    // The new user takes effect with the next GameStart, so the table is looked up under the other
    // id.
    EXPECT_TRUE(RunUntil([this] { return mServer->TableOf(kUser + 1) != nullptr; }));
}

// A host may send the player back to the table that the player is at, as when it comes back from the
// background itself: that table goes on, with one board and one line, which two would replace at the server
// by turns.
TEST_F(Host, AGameStartForTheTableThatThePlayerIsAtOpensNoSecond) {
    StartMatch();
    mGameStart["tableId"] = Table().Id();
    for (const bool isAway : {false, true}) {
        SCOPED_TRACE(isAway ? "during a trip away" : "in play");
        // A trip to the background costs one new connection, while a GameStart in play costs none.
        // Any connection beyond that would come from the repeated GameStart.
        const std::size_t connections = mNetwork->urls.size() + (isAway ? 1 : 0);
        SetInBackground(isAway);
        SendToModule("GameStart", mGameStart.Dump());
        RunFor(2);
        SetInBackground(false);
        ASSERT_TRUE(RunUntil([this] { return IsQuiet(); }));
        RunFor(5);
        EXPECT_EQ(mNetwork->urls.size(), connections);
        EXPECT_EQ(Bound<view::rura::GameDataModel>()->serverGameData.pTables().size(), 1U);
        EXPECT_FALSE(engine::Scene::Find("/Matchmaking"));
        // A working turn shows that the board still on screen is the one connected to the table.
        RollAndMove(4, 1);
    }
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    Press("/Results", "Lobby");
    RunFor(5);
    EXPECT_THAT(HostGot("GameEnd"), SizeIs(1));
    EXPECT_THAT(view::Texts(), IsEmpty()) << "no board is left behind";
}

// The address opens a new search for any table id below 1, and so does the screen: else the player would
// wait before an empty screen, with no way out of the search.
TEST_F(Host, ATableIdBelowOneShowsTheSearchThatItOpens) {
    // Keeps the search from filling up with players while the test looks at its screen.
    mRules.fillTime = 100;
    for (const int tableId : {0, -1}) {
        SCOPED_TRACE(tableId);
        // Cleared on each pass, so that the single GameEnd below belongs to this search.
        mHostMessages.clear();
        mGameStart["tableId"] = tableId;
        StartGame();
        RunFor(1);
        EXPECT_THAT(mNetwork->urls.back(), Not(HasSubstr("table_id")));
        ASSERT_TRUE(view::Find("/Matchmaking", "BackButton"));
        Press("/Matchmaking", "BackButton");
        RunFor(1);
        EXPECT_THAT(HostGot("GameEnd"), SizeIs(1));
        EXPECT_THAT(view::Texts(), IsEmpty());
    }
}

// The host may start the next game while the player reads the results, as "Play again" asks it to: the new
// match is played in sight, not behind the results of the last.
TEST_F(Host, AGameStartWhileTheResultsShowPlaysTheNextMatchInSight) {
    StartMatch();
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    SendToModule("GameStart", mGameStart.Dump());
    // The first match has the id 1001, so a different id shows that the next table has been joined
    // and not that the old one is still there.
    ASSERT_TRUE(RunUntil([this] { return Table().Id() != 1001 && IsQuiet(); }));
    EXPECT_FALSE(view::ShowsResults());
    RollAndMove(4, 1);
    EXPECT_EQ(Bound<view::rura::GameDataModel>()->serverGameData.pTables().size(), 1U);

    Table().Remove(PlayerIn(3), standin::Departure::Left);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    Press("/Results", "Lobby");
    RunFor(5);
    EXPECT_THAT(HostGot("GameEnd"), SizeIs(1));
    EXPECT_THAT(view::Texts(), IsEmpty());
}

TEST_F(Host, GetsTheEventsOfAMatchInOrderAndInFull) {
    // These three values return in the events below: the colour as token_color 2, the fee type as
    // eftype 2 and the prize as ppool 12.5.
    mGameStart["pawnColor"] = "Blue";
    mGameStart["entryFeeType"] = "Cash_Gems";
    mGameStart["maxVirtualPrize"] = 12.5;
    StartMatch();
    RollAndMove(4, 1);
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    Press("/Results", "Lobby");

    EXPECT_THAT(EventNames(),
                ElementsAre("rura_player_matching_screen_loaded", "rura_match_found",
                            "rura_game_table_loaded", "rura_turn", "rura_dice_roll", "rura_token_move",
                            "rura_results_screen_loaded", "rura_results_lobby_clicked"));
    // The fields that open the compared events. The text ends in a comma because each event adds
    // its own fields, and since whole dumps are compared, the order of fields counts too.
    const std::string table =
        R"({"game_id":501001,"match_id":1001,"template_id":2,"src":"gt","num_players":2,)"
        R"("ppool":12.5,"eftype":2,"game_type":1,)";
    EXPECT_EQ(EventMeta("rura_turn").Dump(), table + R"("jcnt":2,"user_id":7})");
    EXPECT_EQ(EventMeta("rura_dice_roll").Dump(), table + R"("jcnt":2,"user_id":7,"dice_value":4})");
    EXPECT_EQ(EventMeta("rura_game_table_loaded").Dump(),
              table + R"("token_color":2,"seat_no":1,"jcnt":2,"user_id":7})");
    EXPECT_EQ(EventMeta("rura_results_screen_loaded").Dump(),
              table +
                  R"("token_color":2,"seat_no":1,"auto_dice_status":false,"jcnt":2,"extra_time_left":15.0,)"
                  R"("extra_turn_count":3,"missed_turn_count":0,"user_id":7,"tokens_home":0,"total_score":4,)"
                  R"("rank":1,"win_cash_amt":18.0,"win_gem_amt":0.0})");
    // Leaving the results sends these two as the last messages, in this order.
    EXPECT_THAT(std::vector(mHostMessages.end() - 2, mHostMessages.end()),
                ElementsAre(R"({"type":"GameEnd"})", R"({"type":"BackToLobby"})"));
}

TEST_F(Host, GetsOnlyTheEventsItAskedFor) {
    // With a list given, events not named in it are held back: the same opening moves report
    // several more in the test above.
    mInit["p0Events"] = JsonValue::Array{"rura_dice_roll"};
    StartMatch();
    RollAndMove(4, 1);
    EXPECT_THAT(EventNames(), ElementsAre("rura_dice_roll"));
}

TEST_F(Host, ItsBackKeyActsOnceOnTheTopScreen) {
    mRules.fillTime = 100;
    StartGame();
    RunFor(1);
    // Another key must do nothing, which the empty list of requests confirms before Escape is
    // sent.
    SendToModule("KeyDown", "Space");
    RunFor(1);
    EXPECT_THAT(mNetwork->requests, IsEmpty());
    SendToModule("KeyDown", "Escape");
    // Two seconds of frames give a key that stays pressed time to act again; the flag must be down
    // by then, and only one request sent.
    RunFor(2);
    EXPECT_FALSE(QuivaneGames::UiBase::BackButtonPressed);
    EXPECT_THAT(mNetwork->requests, ElementsAre(R"({"type":60})"));
    EXPECT_THAT(EventNames(), ElementsAre("rura_player_matching_screen_loaded",
                                          "rura_android_back_button_clicked", "rura_back_button_clicked"));
    EXPECT_TRUE(IsBackInLobby());
}

TEST_F(Host, NoLogHoldsTheCookieEvenWithEveryAreaOnAndADamagedInit) {
    using QuivaneGames::QzDebug;
    QzDebug::mLogPriority = QzDebug::Priority::Always;
    Boot();
    const std::string init = mInit.Dump();
    // Cuts the message off right after the 9 characters of "session=7". The parser then fails on a
    // text that still holds the cookie, which an error quoting its input would give away.
    SendToModule("Init", init.substr(0, init.find("session=7") + 9));
    RunFor(1);
    StartMatch();

    // The error text is required as well, since a log that had recorded nothing would pass the
    // second condition by itself.
    const auto isClean = AllOf(HasSubstr("JSON Deserialize Exception"), Not(HasSubstr("session=7")));
    EXPECT_THAT(QzDebug::GetLogString(), isClean);
    EXPECT_THAT(engine::Files::ReadText(mDataFolder.Path() / "DeviceLog.txt"), isClean);
    EXPECT_THAT(HostGot("GameTableLogs"), testing::Contains(isClean));
    EXPECT_THAT(mHostMessages, testing::Each(Not(HasSubstr("session=7"))));
}

TEST_F(Host, AReportAndAnExceptionEachUploadTheLogWithoutTheCookie) {
    std::vector<std::string> uploads;
    std::atomic<int> count = 0;
    const auto keep = [&](const std::string& body) {
        // The body is stored before the count rises, so a test that has seen the count can read
        // the body.
        uploads.push_back(body);
        ++count;
    };
    const standin::NetworkServer service({}, {.onLogUpload = keep});
    // Set before the match starts, as are the other options here.
    mModuleOptions.logUploadUrl = service.HttpUrl();
    StartMatch();
    Press("/PfUiBoard", "SettingsButton");
    Press("/Settings", "Report");
    ASSERT_TRUE(Await([&] { return count == 1; }));
    EXPECT_THAT(HostGot("ShowReportProblem"), ElementsAre(R"({"name":"RAP","meta":{"game_id":"1001"}})"));
    EXPECT_THAT(uploads[0], AllOf(HasSubstr("name=\"UserId\"\r\n\r\n7\r\n"),
                                  HasSubstr("name=\"MatchId\"\r\n\r\n1001\r\n"),
                                  HasSubstr("BROADCAST_GAME_START"), Not(HasSubstr("session=7"))));

    engine::Log::Exception("Something broke");
    ASSERT_TRUE(
        Await([&] { return count >= 2 && !engine::Scene::FindFirst<QuivaneGames::UploadDeviceLogs>(); }));
    ASSERT_EQ(count, 2);
    EXPECT_THAT(uploads[1], AllOf(HasSubstr("BROADCAST_GAME_START"), Not(HasSubstr("session=7"))));

    // The game's command answers the exceptions that it does not upload too: a repeat, and one past the
    // burst that the budget allows.
    const char* const exceptions[] = {"Out of cards", "Out of cards", "Out of dice", "Out of luck"};
    // An empty entry means that no answer has come yet, which differs from an answer of false. The
    // vector has its full size from the start because the callbacks write into it by index.
    std::vector<std::optional<bool>> outcomes(std::size(exceptions));
    const auto caller = engine::SceneObject::Make("Caller");
    for (std::size_t index = 0; index < outcomes.size(); ++index) {
        Bound<QuivaneGames::SigUploadDeviceLogs>()->Dispatch(
            {}, exceptions[index],
            {caller, [&outcomes, index](bool uploaded) { outcomes[index] = uploaded; }});
    }
    ASSERT_TRUE(Await(
        [&] { return std::ranges::all_of(outcomes, [](const auto& heard) { return heard.has_value(); }); }));
    // The first text is uploaded and its repeat refused; the third is new and goes out, and the
    // fourth is new too but exceeds the budget. Two more uploads on top of the earlier two make 4.
    EXPECT_THAT(outcomes, ElementsAre(true, false, true, false));
    EXPECT_EQ(count, 4);
}

TEST_F(Host, AServerThatEchoesTheCookieInEscapesLeavesItInNoLogMessageOrUpload) {
    std::vector<std::string> uploads;
    std::atomic<int> count = 0;
    const standin::NetworkServer service({}, {.onLogUpload = [&](const std::string& body) {
                                             uploads.push_back(body);
                                             ++count;
                                         }});
    mModuleOptions.logUploadUrl = service.HttpUrl();
    const std::string cookie = "session=7; token=Zq7Kp2Wm";
    mInit["cookie"] = cookie;
    StartMatch();
    std::string escaped;
    for (const char letter : cookie) {
        escaped += fmt::format("\\u{:04x}", letter);
    }
    // The token's value with its first and last letters escaped twice over, so that decoding once
    // still leaves escapes in it. One has a lower-case hex digit and the other a capital, and both
    // must be recognised.
    const std::string doubly = R"(\\u005aq7Kp2W\\u006D)";
    // Unreadable: it ends in the middle of a text.
    mNetwork->Inject(R"({"type":1100,"success":true,"data":{"echo":")" + escaped + " " + doubly);
    // The host hears of the unreadable message as an exception, and the same exception sets off
    // the upload awaited next.
    ASSERT_TRUE(RunUntil([&] { return !HostGot("QuelixException").empty(); }, 1));
    ASSERT_TRUE(
        Await([&] { return count >= 1 && !engine::Scene::FindFirst<QuivaneGames::UploadDeviceLogs>(); }));

    // Both forms of the cookie must be masked, one on each side of the space, while the rest of
    // the message stays readable. The escape is looked for separately, as a value masked only in
    // part could still show it.
    const auto isClean = AllOf(HasSubstr("Failed to deserialize"), HasSubstr(R"("echo":"*** ***)"),
                               Not(HasSubstr("u005a")), Not(HasSubstr("Zq7Kp2Wm")));
    EXPECT_THAT(uploads, testing::Contains(isClean));
    EXPECT_THAT(HostGot("QuelixException"), testing::Contains(isClean));
    EXPECT_THAT(QuivaneGames::QzDebug::GetLogString(), isClean);
    EXPECT_THAT(mHostMessages, testing::Each(Not(HasSubstr("u005a"))));
}

TEST_F(Host, AnExceptionLoggedFromCopiesOfOneCallIsUploadedOnce) {
    std::atomic<int> count = 0;
    const standin::NetworkServer service({}, {.onLogUpload = [&](const std::string&) { ++count; }});
    mModuleOptions.logUploadUrl = service.HttpUrl();
    StartMatch();
    // Reads the count only once no uploader is left in the scene, so an upload still under way is
    // not missed.
    const auto uploaded = [&] {
        EXPECT_TRUE(Await([] { return !engine::Scene::FindFirst<QuivaneGames::UploadDeviceLogs>(); }));
        return count.load();
    };
    // Either manager may be the one in a game scene.
    for (const bool isTheFrameworks : {false, true}) {
        SCOPED_TRACE(isTheFrameworks ? "the framework's manager" : "the game's manager");
        // Each pass has its own text, or the second would be refused as a repeat of the first.
        const std::string text = isTheFrameworks ? "Out of dice" : "Out of cards";
        if (isTheFrameworks) {
            const auto manager = engine::Scene::Find("/GameManager");
            // The game's own manager has to go first, so that only the framework's one answers the
            // exceptions of this pass.
            engine::DestroyNow(manager->GetComponent<QuivaneGames::BaseBehaviour>());
            manager->AddComponent(*engine::TypeInfo::Find("QuivaneGames.GameManager"));
        }
        const int before = count;
        for (int repeat = 0; repeat < 3; ++repeat) {
            engine::Log::Exception(text);
        }
        // Three exceptions from one call add a single upload.
        EXPECT_EQ(uploaded(), before + 1);
        // The same text logged from another place in the code still counts as a repeat and adds
        // nothing.
        engine::Log::Exception(text);
        EXPECT_EQ(uploaded(), before + 1) << "a copy of the call, as when the optimiser unrolls the loop";
        EXPECT_FALSE(mLog.Contains("Enough exception logs")) << "a repeat spends none of the budget";
    }
}

}  // namespace
}  // namespace test
