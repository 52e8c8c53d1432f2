#include <fmt/format.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/ResourceManager.h"
#include "content/audio/AudioController.h"
#include "engine/canvas/Image.h"
#include "engine/controls/ScrollView.h"
#include "engine/device/Preferences.h"
#include "engine/scene/SceneData.h"
#include "engine/text/Text.h"
#include "engine/text/TextLayout.h"
#include "foundation/QzDebug.h"
#include "match/MatchTest.h"
#include "rura/model/GameDataModel.h"
#include "rura/screens/MatchmakingCards.h"
#include "rura/screens/TurnOrder.h"
#include "rura/table/ColorData.h"
#include "rura/table/UiNumberGrid.h"
#include "rura/table/UiPlayer.h"
#include "ui/widgets/UiProgressBar.h"

namespace test {
namespace {

using namespace KestwoldGames;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

class Screens : public MatchTest {
protected:
    // Runs after each test's body, so a problem logged at any moment of the match fails a test
    // whose own checks passed. A test that provokes a problem has to check it and then clear mLog
    // itself.
    void TearDown() override { EXPECT_THAT(mLog.Problems(), IsEmpty()); }

    // A missing object gives an empty list, so ElementsAre with texts fails with a readable
    // message. A negative check such as Not(Contains(...)) passes on that empty list as well, so
    // first make sure that the screen is up.
    static std::vector<std::string> TextsOf(std::string_view root, std::string_view name) {
        const auto object = view::Find(root, name);
        return object ? view::Texts(object) : std::vector<std::string>();
    }

    // Unlike TextsOf, this goes straight through what Find returns, so the object must be in the
    // scene when it is called.
    template <class T>
    static engine::Ref<T> Part(std::string_view root, std::string_view name) {
        return view::Find(root, name)->GetComponent<T>();
    }

    /// Starts a search that the server does not end.
    void StartLongSearch(int players = 2) {
        // Set before StartGame, so that the search begins with it. The tests run a search for some
        // seconds, far less than 1000.
        mRules.fillTime = 1000;
        StartGame(players);
        RunFor(1);
    }

    /// A result whose rival cards are `others`, each with a comma before it.
    static std::string Result(std::string_view localCard, std::string_view others = "",
                              std::string_view prizes = "") {
        // The doubled braces are fmt's way to write single ones; the three {} take localCard,
        // others and prizes in that order. localCard is bare fields, because the braces and
        // user_id 7 are already here: "rank":1 becomes {"user_id":7,"rank":1}. The rows of prizes
        // need commas between them but none in front.
        return fmt::format(
            R"({{"gameId":88,"leaderBoard":{{"score_cards":[{{"user_id":7,{}}}{}],)"
            R"("prizeStructure":{{"prizeCount":3,"entryFee":5,"prizeAmount":12.5,"distribution":[{}]}}}}}})",
            localCard, others, prizes);
    }
};

TEST(TurnOrder, CountsOnlyTheSeatsThatTheTableUses) {
    // Asks for seats 0 to 5, one below and one above the four real ones, so both ends must give an
    // empty text. The list of players is merely resized: the answer hangs on how many there are.
    const auto keys = [](std::size_t players) {
        Rura::GameData table;
        table.players.resize(players);
        std::vector<std::string> bySeat;
        for (int seat = 0; seat <= 5; ++seat) {
            bySeat.push_back(Rura::GetPlayerTurnText(table, seat));
        }
        return bySeat;
    };
    // Two players sit in seats 1 and 3, so seat 3 has the second turn and seat 2 has none. With
    // four players the turn equals the seat.
    EXPECT_THAT(keys(2), ElementsAre("", "1_turn", "", "2_turn", "", ""));
    EXPECT_THAT(keys(4), ElementsAre("", "1_turn", "2_turn", "3_turn", "4_turn", ""));
}

TEST_F(Screens, TheDialStopsWhereTheMatchIsFoundAndAShortTableSaysSo) {
    // With an empty list of tips the screen must have no Tip object at all, not one with an empty
    // text.
    mGameStart["tips"] = JsonValue::Array{};
    StartLongSearch(4);
    RunFor(9);
    EXPECT_FALSE(view::Find("/Matchmaking", "Tip"));

    Inject(1700, R"({"players":[{"playerId":7},{"playerId":8},{"playerId":9}]})");
    // The hook edits each server text in place. Emptying all but those that begin with type 1
    // keeps later messages from changing the table of three that was just injected.
    mNetwork->onServerText = [](std::string& text) { text = text.starts_with(R"({"type":1,)") ? text : ""; };
    RunFor(2);
    EXPECT_TRUE(view::Shows("Starting with 3 players"));
    // The pointer has made a quarter turn, -90 degrees, and the bar keeps the other three
    // quarters, 0.75. The two show the same moment and have to agree.
    EXPECT_NEAR(Part<engine::Transform>("/Matchmaking", "Pointer")->LocalRotation().z, -90, 3);
    EXPECT_NEAR(Part<UiProgressBar>("/Matchmaking", "TimeLeft")->_Progress, 0.75, 0.01);

    SendToModule("KeyDown", "Escape");
    RunFor(1);
    // The list still holds the one request sent before the key was pressed, so Escape added
    // nothing to it.
    EXPECT_THAT(mNetwork->requests, ElementsAre(R"({"type":20})"))
        << "the back key must not ask to leave now";
}

TEST_F(Screens, TheSearchEndsOnlyWhenTheServerAgrees) {
    StartLongSearch();
    // A refusal leaves the search as it was: the player is told, stays out of the lobby, and the
    // music plays on. The press of the back button below then goes through, and the panel and the
    // music go with it.
    Inject(61, R"({"ok":false})");
    RunFor(1);
    EXPECT_THAT(mLog.Problems(), ElementsAre("You can not leave match."));
    mLog.Clear();
    EXPECT_FALSE(IsBackInLobby());
    EXPECT_TRUE(AudioController::IsPlayingCategory("Music"));

    Press("/Matchmaking", "BackButton");
    EXPECT_TRUE(IsBackInLobby());
    EXPECT_THAT(EventNames(), Contains("rura_back_button_clicked"));
    EXPECT_FALSE(view::Find("/Matchmaking", "Panel"));
    EXPECT_FALSE(AudioController::IsPlayingCategory("Music"));
}

TEST_F(Screens, TheCountdownPlaysAtAFreshStartWhateverTheRounding) {
    mRules.matchTime = 600;  // in floats, 6.3 + 600 - 6.3 - 600 is below zero
    StartGame();
    ASSERT_TRUE(RunUntil([] { return view::ShowsKey("get_ready"); }, 10));
    std::vector<std::string> steps;
    // The condition does two jobs: each time it is asked it notes the sprite on show, and it ends
    // the wait once Step is gone. Were the countdown skipped, it would be true at once with no
    // steps noted, and the last check would fail.
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto step = view::Find("/CountDown", "Step");
            if (step) {
                steps.push_back(step->GetComponent<engine::Image>()->GetSprite()->Name());
            }
            return !step;
        },
        3.4));
    // One sprite is noted many times while it stays up. unique merges neighbours, so Count3,
    // Count3, Count2 becomes Count3, Count2, while a step that came back later would still show up
    // as an extra entry.
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    EXPECT_THAT(steps, ElementsAre("Count3", "Count2", "Count1", "CountGo"));
}

TEST_F(Screens, MatchmakingCardsShowAPlayerAndGlideIntoPlace) {
    StartLongSearch();
    const auto make = [](const std::string& name) {
        return engine::Clone(ResourceManager::LoadAssetFromBundle<engine::SceneObject>("game/" + name),
                             engine::Scene::Find("/Background")->GetTransform());
    };
    const Rura::ColorData red{.original = {1, 0, 0, 1}};
    const auto local = make("LocalPlayerCard");
    local->GetComponent<Rura::UiMatchmakingLocalPlayerDetails>()->SetLocalPlayerDetails(red);
    const auto card = make("PlayerCard")->GetComponent<Rura::UiMatchmakingPlayerDetails>();
    card->SetPlayerDetails({.id = 8, .name = "Meenakshi"}, red);
    // The glide has to be over within the 0.4 s that follow, because the position is then compared
    // with the target itself, with no tolerance given.
    card->MoveAvatar({300, 100, 0});
    RunFor(0.4);

    EXPECT_THAT(view::Texts(local), ElementsAre("You", testing::EndsWith("opponents.")));
    EXPECT_THAT(view::Texts(card->Owner()), ElementsAre("Meenakshi"));
    EXPECT_EQ(card->Find("Inner")->GetColor(), red.original);
    EXPECT_EQ(card->GetTransform()->WorldPosition(), engine::Vec3(300, 100, 0));
}

TEST_F(Screens, TheLocalTimerTicksInItsLastQuarterAndNotBeyondTheGame) {
    // A quarter of 30 s is 7.5 s, so the ticking is due 22.5 s into the turn. The clock here
    // starts when StartMatch returns, and 21.7 to 22.3 s from there is accepted.
    mRules.turnTime = 30;
    StartMatch();
    const double start = Now();
    ASSERT_TRUE(RunUntil([] { return AudioController::IsPlayingSound("TurnTimer"); }));
    EXPECT_NEAR(Now() - start, 22, 0.3);

    // The rival leaves while the sound is playing, which ends the match in the middle of a turn;
    // the ticking must not outlast it.
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    RunFor(0.5);
    EXPECT_FALSE(AudioController::IsPlayingSound("TurnTimer"));
}

TEST_F(Screens, SeatsCutLongNamesAndSkipWhatTheyCannotShow) {
    Boot();
    // Set after Boot and before StartMatch, so that the names are already altered when the table
    // first arrives.
    mNetwork->onServerText = [](std::string& text) {
        constexpr std::string_view kName = R"("playerName":")";
        // rfind picks the last name in a text, so one name in each text gets the prefix. The seat
        // then shows six letters of it and three dots: "Lakshm...".
        if (const std::size_t at = text.rfind(kName); at != std::string::npos) {
            text.insert(at + kName.size(), "Lakshminarayan ");
        }
    };
    StartMatch();
    EXPECT_THAT(TextsOf("/PfUiBoard", "Player Turn Blue"), ElementsAre("Lakshm..."));

    // Neither message can be shown: a die has no face 7, and the second names player 99 while its
    // data is for player 7. Each leaves a line in the log but no problem, since TearDown still
    // expects none.
    Inject(2100, fmt::format(R"({{"playerId":{},"diceValue":7}})", PlayerIn(3)));
    Inject(1300, R"({"playerId":99,"playersTurnData":{"7":{"missedTurnCount":1}}})");
    RunFor(0.5);
    EXPECT_FALSE(view::Find("/PfUiBoard", "DiceFrame"));
    EXPECT_THAT(QzDebug::GetLogString(),
                testing::AllOf(HasSubstr("no face 7"), HasSubstr("no missed turns for player")));

    // A good roll after the bad ones shows that the seat still works and had merely skipped them.
    Inject(2100, fmt::format(R"({{"playerId":{},"diceValue":5}})", PlayerIn(3)));
    RunFor(0.6);
    const auto face = view::Find("/PfUiBoard", "DiceFrame")->GetTransform()->Find("Face");
    EXPECT_EQ(face->GetComponent<engine::Image>()->GetSprite()->Name(), "Face5");
}

// A name is one line, and controls in it are blanks. One with a line break showed only its first line, and
// one that began with it no name at all but "...".
TEST_F(Screens, ANameShowsOnOneLine) {
    Boot();
    mNetwork->onServerText = [](std::string& text) {
        constexpr std::string_view kName = R"("playerName":")";
        if (const std::size_t at = text.rfind(kName); at != std::string::npos) {
            // The raw string keeps the backslashes, so the escapes reach the JSON parser and
            // become real control characters there. Blanks at the front go and a run of them
            // counts as one, after which the cut at six characters leaves "Ravi K...".
            text.insert(at + kName.size(), R"(\n\tRavi\r\n)");
        }
    };
    StartMatch();
    mNetwork->onServerText = nullptr;
    EXPECT_THAT(TextsOf("/PfUiBoard", "Player Turn Blue"), ElementsAre("Ravi K..."));
    // U+0085 is a line break outside ASCII and takes two bytes in UTF-8, so a test for single
    // bytes below 32 would miss it. The blanks left by the last two controls are trimmed off the
    // end.
    Inject(111, Result(R"("rank":1)", R"(,{"user_id":1,"player_name":"L1\nL2\u0085L3\u0007\n","rank":2})"));
    RunFor(1);
    EXPECT_THAT(TextsOf("/Results", "Rows"), Contains("L1 L2 L3"));
}

// A screen shows a few dozen letters of a name, and setting megabytes of one into its box took seconds.
TEST_F(Screens, ANameOfMegabytesIsReadOnlyAsFarAsAScreenCanShowIt) {
    const std::string huge(1'500'000, 'W');
    Boot();
    // The hook holds huge by reference, so it has to be taken off before that local goes out of
    // scope.
    mNetwork->onServerText = [&huge](std::string& text) {
        constexpr std::string_view kName = R"("playerName":")";
        if (const std::size_t at = text.rfind(kName); at != std::string::npos) {
            text.insert(at + kName.size(), huge);
        }
    };
    StartMatch();
    mNetwork->onServerText = nullptr;
    Inject(111, Result(R"("rank":1)", fmt::format(R"(,{{"user_id":1,"player_name":"{}","rank":2}})", huge)));
    RunFor(1);

    // Looks at the model as well as the screen: the name must already be short where it is stored,
    // so that nothing that reads it later meets the full 1.5 million letters.
    const auto table = Bound<Rura::GameDataModel>()->serverGameData.GetActiveGameData();
    ASSERT_EQ(table->players.size(), 2U);
    for (const auto& player : table->players) {
        EXPECT_LT(player->name.size(), 100U);
    }
    const std::vector<std::string> rows = TextsOf("/Results", "Rows");
    const auto name =
        std::ranges::find_if(rows, [](const std::string& text) { return text.starts_with("WWW"); });
    ASSERT_NE(name, rows.end());
    EXPECT_LT(name->size(), 100U);
}

TEST_F(Screens, TheMissedTurnPanelCrossesTurnsOffAndGrowsWithThem) {
    mRules.maxMissedTurns = 6;
    StartMatch();
    const auto crosses = [] {
        const auto images = view::Find("/TurnSkipped", "Turns")->GetComponentsInChildren<engine::Image>();
        return std::ranges::count_if(images, [](const auto& image) { return image->Name() == "Cross"; });
    };
    Press("/PfUiBoard", "Info");
    EXPECT_THAT(TextsOf("/TurnSkipped", "Panel"), IsSupersetOf({"1", "6", "00:15"}));
    EXPECT_EQ(crosses(), 0);
    // The panel is as wide as its row of turns plus a fixed 112, so it grows with maxMissedTurns.
    EXPECT_EQ(Part<engine::Transform>("/TurnSkipped", "Panel")->Size().x,
              Part<engine::Transform>("/TurnSkipped", "Turns")->Size().x + 112);

    // Two missed turns cross off two. Nine are more than the six on show, so the count stops at
    // six.
    for (const auto& [missed, crossed] : {std::pair(2, 2), std::pair(9, 6)}) {
        Bound<Rura::SigTurnSkipped>()->Dispatch(missed, 0);
        RunFor(0.2);
        EXPECT_EQ(crosses(), crossed);
    }
    EXPECT_TRUE(RunUntil([] { return !view::Find("/TurnSkipped", "Panel"); }, 5));
}

// A turn that says that less than no extra time is left leaves none. The panel showed -5 s as "00:-05".
TEST_F(Screens, TheMissedTurnPanelShowsNoExtraTimeBelowNone) {
    StartMatch();
    ASSERT_TRUE(RunUntil(view::IsDiceWaiting));
    // The second value is the lowest a 32-bit int can hold. It has no positive counterpart, so
    // code that negated it to test the sign would overflow.
    for (const char* extra : {"-5", "-2147483648"}) {
        Inject(1400, fmt::format(R"({{"playerId":7,"timeRemaining":15,"extraTimeRemaining":{}}})", extra));
        RunFor(0.5);
        Press("/PfUiBoard", "Info");
        EXPECT_THAT(TextsOf("/TurnSkipped", "Panel"), Contains("00:00")) << extra;
        // The panel has to be gone before the next round, or the press on Info would not show a
        // newly filled one.
        EXPECT_TRUE(RunUntil([] { return !view::Find("/TurnSkipped", "Panel"); }, 5));
    }
}

TEST_F(Screens, ATapOnAWaitingTokenShowsItsStepsForTwoSeconds) {
    StartMatch();
    // Seat 1 gets three tokens at 0 and its fourth at 17. Token(1, 4) counts from one, so it is
    // that fourth token, and the box must read 17.
    Arrange({{1, {0, 0, 0, 17}}});
    Tap(view::Token(1, 4)->Owner());
    // The two waits stand on either side of the two seconds: the box is still there after 1.8 s
    // and gone after 2.4 s.
    RunFor(1.8);
    EXPECT_THAT(TextsOf("/PfUiBoard", "ScoreBox"), ElementsAre("17"));
    RunFor(0.6);
    EXPECT_FALSE(view::Find("/PfUiBoard", "ScoreBox"));
}

TEST_F(Screens, SettingsSwitchAndRememberAndCloseWithTheGame) {
    // Has to be stored before the match starts. From here one tap on Music must leave the music
    // unmuted, while one tap on Sound mutes the sound and writes its key.
    mModuleOptions.preferences["MusicMuted"] = 0;
    StartMatch();
    Press("/PfUiBoard", "SettingsButton");
    Press("/Settings", "Sound");
    Press("/Settings", "Music");
    EXPECT_TRUE(AudioController::SoundMuted() && engine::Preferences::HasKey("SoundMuted"));
    EXPECT_FALSE(AudioController::MusicMuted());
    EXPECT_THAT(EventNames(), IsSupersetOf({"rura_sound_clicked", "rura_music_clicked"}));

    // Leaves the question open on top of the settings, so the end of the match has two layers to
    // close.
    Press("/Settings", "Leave");
    ASSERT_TRUE(view::Dialog());
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    RunFor(0.5);
    EXPECT_FALSE(view::Dialog());
    EXPECT_FALSE(view::Find("/Settings", "Panel"));
}

// One case of the suite below. With closeTaps at 0 the panel stays open until the match ends; more
// than one opening needs at least one tap, or the panel would still be up at the next press. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct SettingsVisit {
    const char* name;
    int openings;
    int closeTaps;
};

class SettingsClosing : public Screens, public testing::WithParamInterface<SettingsVisit> {};

// The host hears that the settings closed once for each time that the player opened them, however the
// panel went: by its button, tapped again while it went, or with the end of the match.
TEST_P(SettingsClosing, IsReportedOnceForEachOpening) {
    const SettingsVisit& visit = GetParam();
    StartMatch();
    for (int opening = 0; opening < visit.openings; ++opening) {
        Press("/PfUiBoard", "SettingsButton");
        if (visit.closeTaps > 0) {
            // Found once and kept, so that the second tap, 0.1 s later, goes to the same button
            // while its panel is closing.
            const auto close = view::Find("/Settings", "Close");
            ASSERT_TRUE(close);
            for (int tap = 0; tap < visit.closeTaps; ++tap) {
                Tap(close);
                RunFor(0.1);
            }
            RunFor(2);
        }
    }
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    RunFor(1);
    // Kept in a variable, so that begin and end belong to the same list.
    const auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "rura_settings_loaded"), visit.openings);
    EXPECT_EQ(std::count(names.begin(), names.end(), "rura_settings_closed"), visit.openings);
}

INSTANTIATE_TEST_SUITE_P(Visits, SettingsClosing,
                         testing::Values(SettingsVisit{"NeverOpened", 0, 0},
                                         SettingsVisit{"OpenAtTheEnd", 1, 0},
                                         SettingsVisit{"ClosedByItsButton", 1, 1},
                                         SettingsVisit{"CloseTappedTwice", 1, 2},
                                         SettingsVisit{"OpenedTwice", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LateTap {
    const char* name;
    const char* root;
    const char* button;
};

// A button tapped as the match ends has its click reported after the end: neither the settings nor a
// question about leaving come up over the end of the match, and nothing is answered.
class TappedAsTheMatchEnds : public Screens, public testing::WithParamInterface<LateTap> {};

TEST_P(TappedAsTheMatchEnds, OpensNothing) {
    const LateTap& tap = GetParam();
    StartMatch();
    // The Leave button of the settings exists once that panel is open, so this case opens it
    // first.
    if (std::string_view(tap.root) == "/Settings") {
        Press("/PfUiBoard", "SettingsButton");
    }
    RunFor(1);
    // No time runs between the tap and the rival's departure, so the click is still waiting to be
    // reported when the match ends.
    Tap(view::Find(tap.root, tap.button));
    Table().Remove(PlayerIn(3), standin::Departure::Left);
    // Fifty steps of 0.1 s cover five seconds, enough for the results to come up. A dialog that
    // flashed up for a moment on the way would be caught too.
    for (int frame = 0; frame < 50; ++frame) {
        RunFor(0.1);
        EXPECT_FALSE(view::Dialog()) << "at " << frame;
        // An open panel goes with the end, by when the tap has been reported.
        EXPECT_FALSE(frame >= 5 && view::Find("/Settings", "Panel")) << "at " << frame;
    }
    EXPECT_TRUE(view::ShowsResults());
    EXPECT_THAT(EventNames(), Not(Contains(HasSubstr("rura_leave_table_clicked"))));
}

INSTANTIATE_TEST_SUITE_P(Buttons, TappedAsTheMatchEnds,
                         testing::Values(LateTap{"BoardLeave", "/PfUiBoard", "LeaveButton"},
                                         LateTap{"SettingsLeave", "/Settings", "Leave"},
                                         LateTap{"BoardSettings", "/PfUiBoard", "SettingsButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screens, ResultsAreInRankOrderAndEitherCurrencyIsAPrize) {
    StartLongSearch();
    Inject(111, Result(R"("rank":2,"score":40,"win_real":4.5)",
                       R"(,{"user_id":1,"player_name":"Left","rank":3,"endReason":"PlayerLeft"})"
                       R"(,{"user_id":2,"player_name":"Coins","rank":1,"score":90,"win_virtual":8})"
                       R"(,{"user_id":3,"player_name":"Busy","leaderboard_status":"Running"})"));
    RunFor(1);
    // Each row reads as rank, prize, name and note. The player without a rank sorts first and
    // shows a dash for it; win_real appears in rupees and win_virtual with the coin sprite.
    EXPECT_THAT(TextsOf("/Results", "Rows"),
                ElementsAre("-", "-", "Busy", "Still playing",                            //
                            "1", "<sprite name=VirtualCurrency> 8", "Coins", "Score 90",  //
                            "2", "₹4.5", "You", "Score 40",                               //
                            "3", "-", "Left", "Left the game"));
    // The local player came second but won 4.5, and that is enough for the winning text.
    EXPECT_TRUE(view::ShowsKey("you_won"));
    EXPECT_FALSE(Part<engine::ScrollView>("/Results", "List")->IsEnabled());
}

TEST_F(Screens, APrizeListShowsOneTableOfRanksAndLeavesOutABadRow) {
    StartLongSearch();
    std::string prizes =
        R"({"rank":"1","amount":"9","goldBars":"20"},{"rank":"x","amount":"1","goldBars":"0"})";
    // This makes six ranges in all: 1, x, 2-3, 4, 5 and 6. The first four are read and the bad x
    // is dropped from those, so three rows remain; its place is not passed on to rank 5.
    for (const char* rank : {"2-3", "4", "5", "6"}) {
        prizes += fmt::format(R"(,{{"rank":"{}","amount":"1.5","goldBars":"0"}})", rank);
    }
    Inject(111, Result(R"("rank":1)", "", prizes));
    Press("/Results", "Info");
    SaveScreenshot("prize-list");
    EXPECT_THAT(TextsOf("/PrizeBreakUp", "Summary"), IsSupersetOf({"₹12.5", "Entry ₹5", "Winners 3 / 1"}));
    // A row's object is named after the first rank of its range, so "2" holds the prize for 2 to
    // 3.
    EXPECT_THAT(TextsOf("/PrizeBreakUp", "2"), ElementsAre("₹1.5", "Rank 2 - 3"));
    EXPECT_EQ(Part<engine::Transform>("/PrizeBreakUp", "Rows")->ChildCount(), 3)
        << "four ranges, one of them bad";
    EXPECT_FALSE(view::Find("/PrizeBreakUp", "5"));
    EXPECT_THAT(QzDebug::GetLogString(), HasSubstr("lists 6 ranges of ranks for a table of 4 seats"));
}

// The host's texts shrink to their smallest size and then are cut: at that size they ran on beyond their
// boxes, a long table name off both edges of the screen and a long tip below its foot.
TEST_F(Screens, ALongTableNameOrTipIsCutToItsBox) {
    std::string words;
    for (int count = 0; count < 50; ++count) {
        words += "Two tokens on one cell are safe. ";
    }
    mGameStart["ribbonText"] = words;
    mGameStart["tips"] = JsonValue::Array{words};
    StartLongSearch();
    const auto inItsBox = [](std::string_view root, std::string_view name) {
        const auto text = Part<engine::Text>(root, name);
        // Half a unit of slack in each direction absorbs rounding in the layout.
        const engine::Vec2 room = text->GetTransform()->Size() + 0.5F;
        return text->Lines().size.x <= room.x && text->Lines().size.y <= room.y;
    };
    EXPECT_TRUE(inItsBox("/Matchmaking", "Words"));

    Inject(111, Result(R"("rank":1)"));
    Press("/Results", "Info");
    EXPECT_TRUE(inItsBox("/PrizeBreakUp", "TableName"));
    // The text object still holds every word; the cut is made in the lines laid out from it.
    EXPECT_THAT(TextsOf("/PrizeBreakUp", "Summary"), Contains(words));
}

TEST_F(Screens, AResultOfThousandsOfCardsShowsOneTableWithTheLocalPlayer) {
    StartLongSearch();
    std::string others;
    std::string prizes = R"({"rank":"1","amount":"9","goldBars":"0"})";
    // Ranks 2 to 4000 make 3999 rivals, and 4000 cards with the local one. Four are kept, so 3996
    // are left out. The local player is last with rank 4001 but must stay, so the other three rows
    // go to P2, P3 and P4.
    for (int rank = 2; rank <= 4000; ++rank) {
        others += fmt::format(R"(,{{"user_id":{},"player_name":"P{}","rank":{}}})", 1000 + rank, rank, rank);
        prizes += fmt::format(R"(,{{"rank":"{}","amount":"1","goldBars":"0"}})", rank);
    }
    Inject(111, Result(R"("rank":4001,"score":3)", others, prizes));
    RunFor(1);
    EXPECT_EQ(Part<engine::Transform>("/Results", "Rows")->ChildCount(), 4);
    const std::vector<std::string> texts = TextsOf("/Results", "Rows");
    EXPECT_THAT(texts, IsSupersetOf({"P2", "P3", "P4", "You", "4001"}));
    EXPECT_THAT(texts, Not(Contains("P5")));
    EXPECT_THAT(QzDebug::GetLogString(),
                HasSubstr("lists 4000 score cards for a table of 4 seats: 3996 are left out"));

    Press("/Results", "Info");
    EXPECT_EQ(Part<engine::Transform>("/PrizeBreakUp", "Rows")->ChildCount(), 4);
    EXPECT_THAT(TextsOf("/PrizeBreakUp", "Summary"), Contains("Winners 3 / 4"));
}

// Each amount is shown as the server sent it, to the paisa and to the coin, however large.
TEST_F(Screens, AmountsAreShownAsTheServerSentThem) {
    mRules.entryFee = 1000000.05;
    StartMatch();
    // Two fees of 1000000.05 make 2000000.10, and nine tenths of that is 1800000.09.
    EXPECT_TRUE(view::Shows("₹1800000.09")) << "the prize pool";
    // The values are ones that a float cannot hold: 16777217 is 2^24 + 1 and would turn into
    // 16777216, and 131072.07 would come out as 131072.06. The braces are doubled because the text
    // goes through fmt::format, even with nothing to fill in.
    Inject(
        111,
        fmt::format(
            R"({{"gameId":88,"leaderBoard":{{"score_cards":[{{"user_id":7,"rank":1,"win_real":131072.07}},)"
            R"({{"user_id":8,"player_name":"Coins","rank":2,"win_virtual":16777217}}],)"
            R"("prizeStructure":{{"entryFee":150000.01,"prizeAmount":1234567.89,"goldBarsAmount":33554435,)"
            R"("distribution":[{{"rank":"1","amount":"2000000.03","goldBars":"0"}}]}}}}}})"));
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    EXPECT_THAT(TextsOf("/Results", "Rows"),
                IsSupersetOf({"₹131072.07", "<sprite name=VirtualCurrency> 16777217"}));
    EXPECT_THAT(TextsOf("/Results", "Terms"),
                IsSupersetOf({"<sprite name=VirtualCurrency> 33554435+₹1234567.89", "₹150000.01"}));
    Press("/Results", "Info");
    EXPECT_THAT(TextsOf("/PrizeBreakUp", "1"), Contains("₹2000000.03"));
}

// A negative amount is none that anybody pays or wins. Shown as "Free", it told the player of a paid match
// that it had cost nothing.
TEST_F(Screens, ANegativeAmountIsNotShownAsFree) {
    StartLongSearch();
    Inject(111, R"({"leaderBoard":{"score_cards":[{"user_id":7,"rank":1}],"prizeStructure":{"entryFee":-10,)"
                R"("prizeAmount":-12.5,"distribution":[{"rank":"1","amount":"-3","goldBars":"0"}]}}})");
    // Must hold before the next check, which would also pass on a screen that is not there.
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    EXPECT_THAT(TextsOf("/Results", "Terms"), Not(Contains("Free")));
    Press("/Results", "Info");
    EXPECT_THAT(TextsOf("/PrizeBreakUp", "Summary"), Not(Contains(HasSubstr("Free"))));
    EXPECT_THAT(TextsOf("/PrizeBreakUp", "1"), Not(Contains("Free")));
}

TEST_F(Screens, APracticeResultHasNoMoneyNoFanfareAndMayForbidAnotherGame) {
    mGameStart["isPracticeGame"] = true;
    mGameStart["playAgain"] = false;
    StartMatch();
    SaveScreenshot("practice-table");
    // The card claims a prize although this is a practice game, so the result must leave out money
    // and winning text even when the server sends a win.
    Inject(2300, Result(R"("rank":1,"win_virtual":3)"));
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    // Checked as soon as the results come up, before the half second below in which a short sound
    // could already have ended.
    EXPECT_FALSE(AudioController::IsPlayingSound("Won") || AudioController::IsPlayingSound("Lost"));
    RunFor(0.5);
    SaveScreenshot("practice-result");
    EXPECT_THAT(TextsOf("/Results", "Terms"), ElementsAre("Practice game"));
    EXPECT_FALSE(view::ShowsKey("you_won") || view::ShowsKey("play_again"));
}

// The host's last "GameStart" is the second table's: the first, a paid match, must not take its terms.
TEST_F(Screens, EachOfTwoTablesShowsTheTermsOfItsOwnStart) {
    StartMatch();
    // Bound to the first table before the second one starts, since the test has to end that first
    // match later on.
    standin::Table& paid = Table();
    mGameStart["isPracticeGame"] = true;
    mGameStart["gameType"] = 2;
    StartMatch(3);
    const auto paidBoard = engine::Scene::FindAll<view::rura::Board>().front();
    // Losing the connection makes both tables rejoin and be built again from a full state, at a
    // time when mGameStart already holds the second table's values.
    mServer->Drop(kUser);
    ASSERT_TRUE(RunUntil([&] { return IsQuiet(); }));
    RunFor(1);
    EXPECT_THAT(view::Texts(paidBoard->Owner()), IsSupersetOf({"Prize pool", "₹18", "Classic"}))
        << "the full state that follows the rejoin sets the seats' panel again";

    paid.Remove(paid.Players().at(1).id, standin::Departure::Left);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    RunFor(0.5);
    EXPECT_TRUE(view::ShowsKey("you_won"));
    EXPECT_THAT(TextsOf("/Results", "Terms"), Not(Contains("Practice game")));
    EXPECT_EQ(EventMeta("rura_results_screen_loaded")["template_id"].AsInt64(), 2);
    Press("/Results", "PlayAgain");
    // The first start had type 1 and the second was given 2, so a 1 here shows that the button
    // uses the start of the table that ended.
    EXPECT_THAT(HostGot("PlayAgain"), ElementsAre(HasSubstr(R"("gameType":"1")")));
}

// The same for what a board rebuilds from a full state, and for what it may carry and show later.
TEST_F(Screens, EachOfTwoTablesKeepsTheColourTurnsAndRibbonOfItsOwnStart) {
    mGameStart["pawnColor"] = "Green";
    mGameStart["totalTurn"] = 12;
    mGameStart["ribbonText"] = "First table";
    StartMatch();
    standin::Table& first = Table();
    mGameStart["pawnColor"] = "Red";
    mGameStart["totalTurn"] = 30;
    mGameStart["ribbonText"] = "Second table";
    StartMatch(3);
    const auto firstBoard = engine::Scene::FindAll<view::rura::Board>().front();
    ASSERT_EQ(firstBoard->pSocketId(), 1);
    mServer->Drop(kUser);
    ASSERT_TRUE(RunUntil([&] { return IsQuiet(); }));
    RunFor(1);
    const int localSeat = first.FindPlayer(kUser)->seat;
    EXPECT_EQ(firstBoard->GetSeatPlayer(localSeat)->pHomeBaseType(), Rura::HomeBaseType::Green)
        << "the board rebuilt from the full state";

    const auto grid = engine::SceneData::BuildTemplate(
        nlohmann::ordered_json::parse(
            R"({"components": {"UiNumberGrid": {"_Template": "Turn", "_Grid": "Grid", "_CloseBtn": "Close"}},
                "children": [{"name": "Turn", "components": {"UiItem": {}, "Text": {}}}, {"name": "Grid"},
                             {"name": "Close", "components": {"UiItem": {}}}]})"),
        "turns", [](const std::string&, const engine::WantedClass&) { return nullptr; });
    // The grid is put under the first board and so has to count that board's 12 turns, not the 30
    // of the second start.
    engine::Scene::Add(grid, firstBoard->GetTransform());
    RunFor(0.2);
    grid->GetComponent<Rura::UiNumberGrid>()->OnClickViewMore();
    EXPECT_EQ(grid->GetComponent<Rura::UiNumberGrid>()->GetChildren<UiItem>(false).size(), 12);

    first.Remove(first.Players().at(1).id, standin::Departure::Left);
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    Press("/Results", "Info");
    EXPECT_THAT(TextsOf("/PrizeBreakUp", "TableName"), ElementsAre("First table"));
}

TEST_F(Screens, AMatchEndDuringTheGameOverNoticeOnlyReplacesTheResult) {
    StartMatch();
    const double start = Now();
    Inject(1500, Result(R"("rank":0)"));
    RunFor(1);
    Inject(2300, Result(R"("rank":1,"score":61)"));
    ASSERT_TRUE(RunUntil(view::ShowsResults));
    // The wait runs from the first message. A second one that began it anew at 1 s would bring the
    // results at about 4 s, outside the allowed 2.85 to 3.25 s.
    EXPECT_NEAR(Now() - start, 3.05, 0.2);
    // Long enough for a second results screen to appear, had each of the two messages started one
    // of its own.
    RunFor(4);
    EXPECT_TRUE(view::Shows("Score 61"));
    EXPECT_EQ(std::ranges::count(EventNames(), "rura_results_screen_loaded"), 1);

    // The second tap comes while the screen fades out.
    const auto playAgain = view::Find("/Results", "PlayAgain");
    Tap(playAgain);
    RunFor(0.15);
    Tap(playAgain);
    RunFor(1);
    // One message for two taps: the second, 0.15 s after the first, must not ask for another game.
    EXPECT_THAT(HostGot("PlayAgain"), ElementsAre(R"({"name":"PlayAgain","meta":{"gameType":"1"}})"));
}

TEST_F(Screens, ATableResetDuringTheGameOverNoticeGetsNoResults) {
    StartMatch();
    Inject(2300, Result(R"("rank":1)"));
    RunFor(1);
    Bound<Rura::SigBackToLobby>()->Dispatch(1);
    // The notice in the test above gave way to the results after about 3 s, so a wait of 4 s would
    // see them if the reset had not called them off.
    EXPECT_FALSE(RunUntil(view::ShowsResults, 4));
}

}  // namespace
}  // namespace test
