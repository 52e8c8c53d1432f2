/*
 * Plays whole matches while connections, messages and opponents go wrong at random, and checks
 * that the screen agrees with the server's table and that the match comes to an end. The seed sets
 * the table in SetUp and feeds one random generator, from which mishaps, taps and checks all draw.
 * A frame ends due spells, scatters tokens if play has not begun, may cause a mishap, acts as the
 * player, runs the game and then checks it. An added or removed draw therefore changes what a
 * given seed plays.
 */
#include <random>

#include "match/MatchTest.h"
#include "ui/core/UiItem.h"
#include "ui/overlays/UiDialogBox.h"
#include "ui/overlays/UiLoadingCursor.h"

namespace test {
namespace {

/// How many seeds are played. RURA_SEEDS asks for more: `RURA_SEEDS=1000 match_tests --gtest_filter='*/417'`
/// plays seed 417. Each needs a process of its own.
int SeedCount() {
    const char* count = std::getenv("RURA_SEEDS");
    return count != nullptr ? std::stoi(count) : 48;
}

/// A whole match in which something goes wrong every few seconds. The seed chooses the table and every
/// mishap; 48 seeds in a row cover each number of players, colour and seat.
class MatchUnderFaults : public MatchTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        const int seed = GetParam();
        // Players change with every seed, colours every 3 and first seats every 12, so 48 seeds
        // hold each combination once. Seed 17 gives seat 17 / 12 % 4 + 1 = 2, colour 17 / 3 % 4 =
        // 1, which is Green, and 2 + 17 % 3 = 4 players.
        mRules = {.seed = static_cast<std::uint32_t>(seed),
                  .matchTime = 100,
                  .outOnSix = seed % 5 == 0,
                  .fillTime = 1,
                  .firstSeat = seed / 12 % 4 + 1};
        mGameStart["pawnColor"] = std::array{"Yellow", "Green", "Blue", "Red"}.at(seed / 3 % 4);
        mModuleOptions.preferences["IsAutoDice"] = seed % 7 == 0 ? 0 : 1;
        StartGame(2 + seed % 3);
    }

    /// Null until the player is seated, and again when matchmaking has let them go.
    standin::Table* RunningTable() {
        standin::Table* table = mServer->TableOf(kUser);
        return table != nullptr && table->IsRunning() ? table : nullptr;
    }

    /// Tokens start all over the board, so that captures and homecomings are common in a short match.
    void ScatterTokens() {
        standin::Table* table = mServer->TableOf(kUser);
        // This runs every frame, but the phase check stops it from moving tokens once play is
        // under way.
        for (int seat = 1;
             table != nullptr && table->Phase() == standin::TablePhase::AwaitingReady && seat <= 4; ++seat) {
            table->PlaceTokens(seat, {Pick(20), Pick(40), Pick(50), Pick(57)});
        }
    }

    int Pick(int count) { return static_cast<int>(mRandom() % static_cast<unsigned>(count)); }
    // The result is above zero and at most the given value: for 5 it runs from 0.005 to 5.
    double Seconds(double most) { return most * (1 + Pick(1000)) / 1000; }

    void Note(const std::string& what) { mHistory += fmt::format("{:.2f} {}\n", Now() - mStart, what); }

    /// Switches a state on, and off again after a while. One of a kind lasts at a time.
    void Spell(const std::string& name, double most, const std::function<void(bool)>& set) {
        // While a spell of this name lasts, nothing is inserted and its end stays as it was,
        // though the random draw is still spent.
        if (mSpells.try_emplace(name, Now() + Seconds(most), set).second) {
            Note(name + " begins");
            set(true);
        }
    }

    void EndDueSpells(double now) {
        // The loop walks a copy, since erasing from the map being walked would invalidate the
        // iterator and destroy the function that is about to be called.
        for (const auto& [name, spell] : std::map(mSpells)) {
            if (spell.first <= now) {
                Note(name + " ends");
                mSpells.erase(name);
                spell.second(false);
            }
        }
        // Worked out from both spells, so that the end of one does not bring the server up while
        // the other still lasts.
        mNetwork->isServerUp = !mSpells.contains("offline") && !mSpells.contains("outage");
    }

    void BreakConnection() {
        switch (Pick(5)) {
            case 0:
                Note("drop");
                return mServer->Drop(kUser);
            case 1:
                Note("silence");
                return mNetwork->Silence();
            case 2:
                return Spell("background", 12, [this](bool isOn) { SetInBackground(isOn); });
            case 3:
                // The flag is ignored, so the player is dropped when the outage begins and again
                // when it ends.
                return Spell("outage", 5, [this](bool /*isOn*/) { mServer->Drop(kUser); });
            default:
                return Spell("offline", 12, [this](bool isOn) {
                    SetOnline(!isOn);
                    mNetwork->Silence();
                });
        }
    }

    void DisturbMessages() {
        const std::array garbage{"",
                                 "{\"type\":1400,\"succ",
                                 "[1,2]",
                                 R"({"type":4242,"success":true})",
                                 R"({"type":1100,"success":true,"data":{"playerId":{}}})",
                                 R"({"type":41,"success":true,"data":{"playerData":"none"}})"};
        const std::array codes{"E003", "E004", "E005", "E006", "E007", "E008", "E012", "E013"};
        const int kind = Pick(4);
        Note(std::array{"stall", "latency", "garbage", "rejection"}.at(kind));
        if (kind == 0) {
            mNetwork->Stall(Seconds(5));
        } else if (kind == 1) {
            // Half of the draws give zero, which ends an earlier delay; otherwise the value stays
            // until this kind of mishap comes up again.
            mNetwork->latency = Pick(2) * Seconds(0.6);
        } else if (kind == 2) {
            mNetwork->Inject(garbage.at(Pick(garbage.size())));
        } else {
            mServer->RejectNextRequest(kUser, Pick(40) == 0 ? "E002" : codes.at(Pick(codes.size())));
        }
    }

    void MaybeMisbehave() {
        // Drawn once a frame: 15 in 9000 break the connection, 35 disturb messages and 1 may
        // remove an opponent, together about one frame in 176.
        const int chance = Pick(9000);
        if (chance < 15) {
            BreakConnection();
        } else if (chance < 50) {
            DisturbMessages();
        } else if (chance == 50 && RunningTable() != nullptr) {
            const standin::Player& someone = Table().Players().at(Pick(Table().SeatCount()));
            if (someone.isComputer && someone.IsPlaying()) {
                Note("an opponent leaves");
                Table().Remove(someone.id, standin::Departure::Left);
            }
        }
    }

    void ActAsPlayer() {
        // The player acts in about one frame in eight, and not at all while in the background.
        if (mSpells.contains("background") || Pick(8) != 0) {
            return;
        }
        if (const auto box = view::Dialog(); box && box->pBtnOkay()->Owner()->IsActive()) {
            Tap(box->pBtnOkay()->Owner());
        } else {
            PlayIfAsked();
        }
    }

    void CheckTable() {
        const bool isSeated = RunningTable() != nullptr && Table().FindPlayer(kUser)->IsPlaying();
        if (!isSeated || !IsQuiet()) {
            mLastSignOfLife = Now();
            return;
        }
        const bool isAsked = view::IsDiceWaiting() || !view::OfferedTokens().empty();
        // The clock restarts whenever the player has something to tap, is not on turn or has under
        // 3 seconds left. Only an idle turn with time to spare can reach the limit of 7 seconds.
        if (isAsked || Table().CurrentPlayer().id != kUser || Table().TurnTimeLeft() < 3) {
            mLastSignOfLife = Now();
        }
        ASSERT_LT(Now() - mLastSignOfLife, 7) << "it is the player's turn, but there is nothing to tap";
        if (Pick(10) == 0) {
            ++mComparisons;
            ASSERT_THAT(view::Differences(Table()), testing::IsEmpty());
            ASSERT_FALSE(QuivaneGames::UiLoadingCursor::IsActive());
        }
    }

    std::mt19937 mRandom{static_cast<std::uint32_t>(GetParam())};
    std::map<std::string, std::pair<double, std::function<void(bool)>>> mSpells;
    std::string mHistory;
    double mStart = Now();
    double mLastSignOfLife = Now();
    int mComparisons = 0;
};

TEST_P(MatchUnderFaults, KeepsTheScreenTrueAndComesToAnEnd) {
    // A failed ASSERT in CheckTable leaves only that method, so the loop has to ask HasFailure
    // itself.
    while (!view::ShowsResults() && !IsBackInLobby() && !HasFailure()) {
        ASSERT_LT(Now() - mStart, 400) << "the match has stalled\n" << mHistory;
        EndDueSpells(Now());
        ScatterTokens();
        MaybeMisbehave();
        ActAsPlayer();
        RunFrame();
        CheckTable();
    }
    ASSERT_FALSE(HasFailure()) << mHistory;
    std::cout << (IsBackInLobby() ? "dialog" : "results") << " after " << mComparisons << " comparisons\n";

    // Spells last 12 seconds at most, so a time this far ahead ends all of them, and the closing
    // steps run with the connection restored.
    EndDueSpells(Now() + 1000);
    RunFor(20);
    while (view::Dialog() && !HasFailure()) {
        Answer("Okay");
        ASSERT_LT(Now() - mStart, 500) << "a dialog does not go\n" << mHistory;
    }
    if (!IsBackInLobby()) {
        Press("/Results", "Lobby");
    }
    EXPECT_TRUE(IsBackInLobby()) << mHistory;
    EXPECT_FALSE(QuivaneGames::UiLoadingCursor::IsActive()) << mHistory;
    EXPECT_FALSE(mLog.Contains("DeadReference")) << mHistory;
}

// The range leaves out its end: a count of 48 plays seeds 0 to 47.
INSTANTIATE_TEST_SUITE_P(Seeds, MatchUnderFaults, testing::Range(0, SeedCount()));

}  // namespace
}  // namespace test
