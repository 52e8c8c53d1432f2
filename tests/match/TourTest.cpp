/*
 * Plays through a win and a defeat once for each setting and measures the texts and buttons at
 * every stop. SetUp puts the setting into the platform, the host's messages and the server's rules
 * before anything starts. The visits then run in a fixed order, each taking over the screen and
 * the table as the one before left them, so they cannot be reordered or run alone. Inspect does
 * the looking; TearDown judges the log and the drawing cost of the whole tour.
 */
#include "content/ResourceManager.h"
#include "engine/canvas/Screen.h"
#include "engine/controls/Button.h"
#include "engine/text/Text.h"
#include "match/MatchTest.h"
#include "support/LoopbackServer.h"
#include "ui/localization/Localization.h"
#include "ui/overlays/ToastSignals.h"

namespace test {
namespace {

using QuivaneGames::Language;

struct Setting {
    // Names the test case and begins the name of its screenshots, as in "phone-settings", so it
    // has to be unique among the settings.
    std::string name;
    Language language;
    engine::Display display;
    int players;
    int seat;
    std::string colour;
};

// GoogleTest finds this by its name and signature and prints the setting's name in a failure
// instead of the bytes of the struct.
void PrintTo(const Setting& setting, std::ostream* out) {
    *out << setting.name;
}

/// Walks through every screen of a match and inspects each as a designer would. With RURA_SCREENSHOTS set
/// it also leaves a picture of each; `./dev pictures` takes the README's from the first setting.
class Tour : public MatchTest, public testing::WithParamInterface<Setting> {
protected:
    void SetUp() override {
        const Setting& setting = GetParam();
        mPlatform.SetDisplay(setting.display);
        mModuleOptions.preferences["SelectedLanguage"] = static_cast<int>(setting.language);
        mGameStart["pawnColor"] = setting.colour;
        mGameStart["matchMakingTimeInSec"] = 12;
        mRules.firstSeat = setting.seat;
        // The table fills after 4 seconds, so the stop at 3 seconds still sees the search, and
        // well inside the 12 seconds that the host announces for it.
        mRules.fillTime = 4;
        // The folder lies beside the executable, so it is found whatever the working directory is.
        mAvatars.ServeFolder(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "avatars");
        mInit["avatarUrl"] = mAvatars.Url("/");
    }

    void TearDown() override {
        EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
        EXPECT_LE(mModule->Statistics().mostDrawCalls, 30);
    }

    /// Lets the screen run on for so long, and then looks at it.
    void Inspect(const std::string& stop, double seconds) {
        SCOPED_TRACE(stop);
        RunFor(seconds);
        // Pictures still loading would be missing from the screenshot. A failure here ends this
        // inspection alone; the test stops once the current visit returns.
        ASSERT_TRUE(Await([] { return QuivaneGames::ResourceManager::pResourcesLoadingList().empty(); }));
        SaveScreenshot(GetParam().name + "-" + stop);
        for (const auto& text : engine::Scene::FindAll<engine::Text>()) {
            if (text->IsRunning()) {
                InspectText(*text);
            }
        }
        for (const auto& button : engine::Scene::FindAll<engine::Button>()) {
            // Tokens are buttons too, but are held to neither the minimum height nor the safe
            // area.
            if (button->IsRunning() && !button->GetComponent<view::rura::Ruraman>()) {
                EXPECT_GE(button->GetTransform()->Size().y, 120) << button->Owner()->Path();
                ExpectInSafeArea(*button);
            }
        }
    }

    static void InspectText(engine::Text& text) {
        SCOPED_TRACE(text.Owner()->Path() + ": " + text.GetText());
        EXPECT_TRUE(text.Fits());
        // Matches a key shown in place of its text, such as "match_found" with its "h_f", and a
        // brace left over from an unfilled placeholder.
        EXPECT_THAT(text.GetText(), testing::Not(testing::ContainsRegex("[a-z0-9]_[a-z]|[{}]")))
            << "a raw key or format";
        ExpectInSafeArea(text);
    }

    static void ExpectInSafeArea(const engine::Component& component) {
        const engine::Rect bounds = engine::Screen::BoundsOf(*component.GetTransform());
        const engine::Rect safe = engine::Screen::SafeArea();
        // Two opposite corners are enough, since both areas are upright rectangles.
        EXPECT_TRUE(safe.Contains(bounds.Min()) && safe.Contains(bounds.Max())) << component.Owner()->Path();
    }

    /// The seat across the board, or at a table of three the next one.
    int RivalSeat() { return GetParam().players == 3 ? LocalSeat() % 3 + 1 : (LocalSeat() + 1) % 4 + 1; }

    void VisitStart() {
        StartGame(GetParam().players);
        Inspect("matchmaking", 3);
        ASSERT_TRUE(RunUntil([] { return view::ShowsKey("match_found"); }));
        Inspect("match-found", 0.5);
        ASSERT_TRUE(RunUntil([] { return view::ShowsKey("get_ready"); }));
        Inspect("countdown", 0.5);
        ASSERT_TRUE(RunUntil([] { return !view::ShowsKey("get_ready") && view::IsDiceWaiting(); }));
        Inspect("start", 0.5);
    }

    void VisitTurns() {
        std::map<int, Steps> position;
        for (const standin::Player& player : Table().Players()) {
            // A starting point for everyone; the entries of the local player and the rival are
            // replaced below.
            position[player.seat] = {0, 2 + player.seat, 21, 52};
        }
        // The rival's second token stands four cells ahead of the local third.
        const int cellsApart = 13 * ((RivalSeat() - LocalSeat() + 4) % 4);
        position[LocalSeat()] = {0, 8, 20, 53};
        // Converts a cell of the local track into the rival's own steps, each seat starting 13
        // cells after the last. With seats 1 and 3 they are 26 apart: (24 - 26 + 52) % 52 = 50,
        // and 26 + 50 comes round to cell 24 of seat 1. Adding 52 keeps the remainder from going
        // negative.
        position[RivalSeat()] = {0, (24 - cellsApart + 52) % 52, 8, 56};
        Arrange(position);
        Inspect("my-turn", 4);
        // A 4 takes the third token from 20 to 24, onto the rival. The second could go from 8 to
        // 12 instead, so there is a choice to show.
        Roll(4);
        Inspect("choosing", 1);
        Tap(view::Token(LocalSeat(), 3)->Owner());
        ASSERT_TRUE(RunUntil([] { return view::ShowsKey("extra_move"); }));
        Inspect("capture", 0.25);
        RunFor(2);
        // Throws a 3 for the fourth token: 53 + 3 = 56, the last step.
        RollAndMove(3, 4);
        Inspect("home", 0.4);
        RollAndMove(1, 2);
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(view::Find("PfUiBoard", "DiceFrame")); }));
        Inspect("their-turn", 0.45);
    }

    void VisitPanels() {
        ASSERT_TRUE(RunUntil([] { return view::IsDiceWaiting(); }));
        Press("PfUiBoard", "SettingsButton");
        Press("Settings", "Music");
        Inspect("settings", 0);
        Press("Settings", "Leave");
        Inspect("leave", 0);
        // Declining keeps the match alive for the visits that follow.
        Answer("No");
        Press("Settings", "Close");
        // Nobody throws from here on, so the turn runs out by itself: first into the extra time,
        // then into a missed turn.
        ASSERT_TRUE(RunUntil([] { return view::ShowsKey("extra_time"); }));
        Inspect("extra-time", 0.6);
        ASSERT_TRUE(RunUntil([] { return view::ShowsKey("missed_turns"); }));
        Inspect("missed-turn", 0.6);
    }

    void VisitNotices() {
        // Sent straight to the toast, which spares the test from playing up to the situation that
        // calls for it.
        Bound<QuivaneGames::SigShowToast>()->Dispatch("players_will_play_their_last_turn", true,
                                                      QuivaneGames::ToastLength::Short);
        Tap(view::Token(LocalSeat(), 4)->Owner());
        Inspect("notice", 0.5);
        Bound<QuivaneGames::SigShowToast>()->Dispatch("no_move_left", true, QuivaneGames::ToastLength::Short);
        Inspect("no-move-left", 0.5);
        SetOnline(false);
        ASSERT_TRUE(RunUntil([] { return view::ShowsKey("no_network_message"); }));
        Inspect("offline", 2);
        SetOnline(true);
        // The network has to be back before the next visit, and the table is compared only after
        // the offline dialog has gone.
        ASSERT_TRUE(RunUntil([] { return !view::Dialog(); }));
        ExpectTableInStep();
    }

    void VisitVictory() {
        // With only two at the table a departure would end the match before it can be won. The
        // seat removed is one other than the local player's.
        if (GetParam().players > 2) {
            Table().Remove(PlayerIn(LocalSeat() == 1 ? 2 : 1), standin::Departure::Left);
            Inspect("player-left", 0.3);
        }
        // Three tokens are home and the last needs 2 more steps, so the throw of 2 ends the match.
        Arrange({{LocalSeat(), {56, 56, 56, 54}}});
        RollAndMove(2, 4);
        Inspect("game-over", 1);
        ASSERT_TRUE(RunUntil(view::ShowsResults));
        Inspect("won", 0.45);
        Press("Results", "Info");
        Inspect("prizes", 0);
        Press("PrizeBreakUp", "Close");
    }

    void VisitDefeat() {
        // Needs the results of the victory still open, with the prizes closed over them.
        Press("Results", "PlayAgain");
        StartMatch(GetParam().players);
        Press("PfUiBoard", "LeaveButton");
        Answer("Yes");
        ASSERT_TRUE(RunUntil(view::ShowsResults));
        Inspect("lost", 0.7);
    }

    support::LoopbackServer mAvatars;
};

// The visits assert inside helpers, which end only the helper. The wrapper passes a fatal failure
// on, so that no visit starts from a screen that was not reached; the last visit has none after it
// to protect.
TEST_P(Tour, EveryTextFitsAndEveryButtonIsInReach) {
    ASSERT_NO_FATAL_FAILURE(VisitStart());
    ASSERT_NO_FATAL_FAILURE(VisitTurns());
    ASSERT_NO_FATAL_FAILURE(VisitPanels());
    ASSERT_NO_FATAL_FAILURE(VisitNotices());
    ASSERT_NO_FATAL_FAILURE(VisitVictory());
    VisitDefeat();
}

// Between them the settings cover all four seats and tables of two, three and four. Only the last
// one narrows the safe area.
INSTANTIATE_TEST_SUITE_P(
    Screens, Tour,
    testing::Values(Setting{"phone", Language::English, {.width = 540, .height = 960}, 4, 1, "Blue"},
                    Setting{"tablet", Language::Hindi, {.width = 720, .height = 960}, 2, 3, "Yellow"},
                    Setting{"tall", Language::Kannada, {.width = 432, .height = 1008}, 3, 2, "Green"},
                    Setting{"notch",
                            Language::Telugu,
                            {.width = 450, .height = 975, .safeArea = engine::Rect{0, 28, 450, 895}},
                            4,
                            4,
                            "Red"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace test
