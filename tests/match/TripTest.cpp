/*
 * Sends the app to the background at a chosen stage of a match, lets the server act meanwhile, and
 * checks what the player finds on return. AllTrips builds the sensible combinations of stage,
 * absence and server's word, and each becomes a test of its own. Reach plays up to the stage, Say
 * changes the server's table while the app is away, and the two Expect helpers check the two ways
 * a trip can end: play goes on, or the player returns to the lobby.
 */
#include "match/MatchTest.h"
#include "ui/overlays/UiDialogBox.h"
#include "ui/overlays/UiLoadingCursor.h"

namespace test {
namespace {

using QuivaneGames::UiLoadingCursor;
using testing::IsEmpty;
using testing::SizeIs;

/// Where the player is when the app goes to the background.
enum class Stage { Search, Countdown, OwnTurn, OpponentsTurn, Results };
/// What the server says meanwhile, beyond what its clock brings: the match found and the start in a search,
/// moves and time-outs in play.
enum class Word { ClockOnly, Abandon, NewMatch, MatchEnd, Kick, NotFound };

struct Trip {
    Stage stage;
    // The whole time away, including the 0.2 seconds before the server speaks, so it must not be
    // less than that.
    double seconds;
    Word word;
};

// Gives names such as "OwnTurn_20s_Kick". GoogleTest takes only letters, digits and underscores
// here, so a time such as 0.5 would bring in a point that it refuses.
std::string NameOf(const testing::TestParamInfo<Trip>& info) {
    // Indexed by the enum's value: both arrays must keep the order of Stage and Word, and grow
    // with them.
    static const char* const kStages[] = {"Search", "Countdown", "OwnTurn", "OpponentsTurn", "Results"};
    static const char* const kWords[] = {"ClockOnly", "Abandon", "NewMatch", "MatchEnd", "Kick", "NotFound"};
    const Trip& trip = info.param;
    return fmt::format("{}_{}s_{}", kStages[static_cast<int>(trip.stage)], trip.seconds,
                       kWords[static_cast<int>(trip.word)]);
}

// Yields 40 trips: for each of the two absences 4 from the search, 5 from each of the three stages
// of play, and 1 from the results.
std::vector<Trip> AllTrips() {
    std::vector<Trip> trips;
    for (const Stage stage :
         {Stage::Search, Stage::Countdown, Stage::OwnTurn, Stage::OpponentsTurn, Stage::Results}) {
        const bool isPlaying =
            stage == Stage::Countdown || stage == Stage::OwnTurn || stage == Stage::OpponentsTurn;
        for (const double seconds : {1.0, 20.0}) {
            for (const Word word : {Word::ClockOnly, Word::Abandon, Word::NewMatch, Word::MatchEnd,
                                    Word::Kick, Word::NotFound}) {
                const bool isAboutPlay = word == Word::MatchEnd || word == Word::Kick;
                const bool isAboutATable = word == Word::Abandon || word == Word::NewMatch;
                const bool isAboutASearch = word == Word::NotFound;
                // Leaves out words that make no sense at the stage: an end of play or a kick
                // before there is play, a lost table once the results are up, and a failed search
                // after the search.
                if ((isAboutPlay && !isPlaying) || (isAboutATable && stage == Stage::Results) ||
                    (isAboutASearch && stage != Stage::Search)) {
                    continue;
                }
                trips.push_back({stage, seconds, word});
            }
        }
    }
    return trips;
}

/// A player who leaves the app at each stage of a match, for a moment or for a while, and comes back to what
/// the server has said meanwhile: the table goes on, or says why it ended, and never loses the seat.
class TripAway : public MatchTest, public testing::WithParamInterface<Trip> {
protected:
    // False as well while the user has no table.
    bool HasBegun() {
        const standin::Table* table = mServer->TableOf(kUser);
        return table != nullptr && table->Phase() == standin::TablePhase::Playing;
    }

    // Asserts inside, so the caller has to check for a fatal failure before it goes on with the
    // trip.
    void Reach(Stage stage) {
        // The match is found half a second after the search has registered, so during any trip.
        mRules.fillTime = stage == Stage::Search ? 0.5 : 1;
        Boot();
        StartGame();
        // Asks the server for the table on every poll, as there may be none at first.
        const auto phaseIs = [this](standin::TablePhase phase) {
            const standin::Table* table = mServer->TableOf(kUser);
            return table != nullptr && table->Phase() == phase;
        };
        switch (stage) {
            case Stage::Search:
                // Waits for the client's own state, not the server's, so that the app itself knows
                // of the search when it goes away.
                ASSERT_TRUE(RunUntil([] {
                    const auto& tables = Bound<view::rura::GameDataModel>()->serverGameData;
                    return tables.GetGameState(tables.ActiveGameTableSocketId()) ==
                           view::rura::GameState::InMatchMaking;
                }));
                break;
            case Stage::Countdown:
                // The server may count down before the client has built its board; the trip is to
                // start with both there.
                ASSERT_TRUE(
                    RunUntil([&] { return phaseIs(standin::TablePhase::Countdown) && view::Board(); }));
                break;
            case Stage::OwnTurn:
                ASSERT_TRUE(RunUntil(view::IsDiceWaiting));
                break;
            case Stage::OpponentsTurn:
                // Keeps playing whenever the user is asked to, until the server gives the turn to
                // someone else. One throw might not be enough.
                ASSERT_TRUE(RunUntil([this] {
                    PlayIfAsked();
                    return HasBegun() && Table().CurrentPlayer().id != kUser;
                }));
                break;
            case Stage::Results:
                ASSERT_TRUE(RunUntil([this] { return HasBegun(); }));
                // The opponent's departure is the quickest way to an end of the match.
                Table().Remove(PlayerIn(3), standin::Departure::Left);
                ASSERT_TRUE(RunUntil(view::ShowsResults));
                break;
        }
    }

    // Acts on the server's table directly while the app is in the background, so the app has to
    // learn of it on its own.
    void Say(Word word) {
        switch (word) {
            case Word::ClockOnly:
                break;
            case Word::Abandon:
                Table().Abandon("Abandoned");
                break;
            case Word::NewMatch:
                Table().RequestNewMatch();
                break;
            case Word::MatchEnd:
                Table().Remove(PlayerIn(3), standin::Departure::Left);
                break;
            case Word::Kick:
                Table().Remove(kUser, standin::Departure::Kicked);
                break;
            case Word::NotFound:
                // The same call as for an abandoned match; the reason alone decides which message
                // the player is expected to see.
                Table().Abandon("MatchNotFound");
                break;
        }
    }

    void ExpectPlayGoesOn() {
        // The comparison below needs the table at rest, since a token on its way would be reported
        // as out of place.
        ASSERT_TRUE(RunUntil([this] { return HasBegun() && IsQuiet(); })) << "the match does not go on";
        EXPECT_FALSE(view::Dialog());
        EXPECT_FALSE(IsBackInLobby());
        EXPECT_THAT(view::Differences(Table()), IsEmpty());
        const int score = Table().FindPlayer(kUser)->Score();
        // A screen that looks right may still be deaf, so the user plays until the server's score
        // for them rises. A poll in which PlayIfAsked reports true does not count yet; the score
        // is read on a later one.
        ASSERT_TRUE(
            RunUntil([&] { return !PlayIfAsked() && Table().FindPlayer(kUser)->Score() > score; }, 40))
            << "the player cannot play";
    }

    void ExpectCleanReturnToLobby() {
        ASSERT_TRUE(RunUntil([this] { return IsBackInLobby(); }));
        // Gives a second GameEnd or a late dialog time to turn up before they are counted.
        RunFor(5);
        EXPECT_THAT(HostGot("GameEnd"), SizeIs(1));
        EXPECT_FALSE(UiLoadingCursor::IsActive());
        EXPECT_THAT(view::Texts(), IsEmpty());
    }
};

TEST_P(TripAway, EndsAsTheServerSays) {
    const Trip trip = GetParam();
    ASSERT_NO_FATAL_FAILURE(Reach(trip.stage));
    SetInBackground(true);
    // The app is away for a moment before the server speaks. A trip of 1 second then has 0.8 left,
    // one of 20 has 19.8.
    RunFor(0.2);
    Say(trip.word);
    RunFor(trip.seconds - 0.2);
    SetInBackground(false);
    // NameOf reads only the parameter, so the index of 0 has no effect.
    SaveScreenshot(NameOf({trip, 0}) + "-back");
    switch (trip.word) {
        case Word::ClockOnly:
            // From the results the clock alone must change nothing: they are still up after 3
            // seconds, and a new match starts only once the player asks and the host answers with
            // GameStart.
            if (trip.stage == Stage::Results) {
                RunFor(3);
                EXPECT_TRUE(view::ShowsResults());
                EXPECT_FALSE(view::Dialog());
                Press("/Results", "PlayAgain");
                SendToModule("GameStart", mGameStart.Dump());
            }
            ExpectPlayGoesOn();
            break;
        case Word::NewMatch:
            ExpectPlayGoesOn();
            EXPECT_NE(Table().Id(), 1001);
            break;
        case Word::Abandon:
            ASSERT_TRUE(RunUntil([] { return view::ShowsKey("match_abandon_message"); }, 5));
            RunFor(1);
            SaveScreenshot(NameOf({trip, 0}));
            // The message waits for the player: a second later the lobby has still not been
            // reached, and only the answer leads there.
            EXPECT_FALSE(IsBackInLobby());
            Answer("Okay");
            ExpectCleanReturnToLobby();
            break;
        case Word::NotFound:
            // The search cannot be rejoined either, and the player goes back to the lobby once.
            ASSERT_TRUE(RunUntil([] { return view::ShowsKey("match_not_found_message"); }, 5));
            SaveScreenshot(NameOf({trip, 0}));
            ExpectCleanReturnToLobby();
            break;
        case Word::MatchEnd:
            // An ordinary end shows the results directly, with no dialog before them.
            ASSERT_TRUE(RunUntil(view::ShowsResults, 10));
            RunFor(1);
            SaveScreenshot(NameOf({trip, 0}));
            EXPECT_FALSE(view::Dialog());
            Press("/Results", "Lobby");
            ExpectCleanReturnToLobby();
            break;
        case Word::Kick:
            // The player is told, once, as in play; then the rejoin's answer shows the results of a player
            // who is out.
            ASSERT_TRUE(RunUntil([] { return view::ShowsKey("player_kicked_out_dialog"); }, 10));
            // The text carries the server's own limit: with a limit of 3 it reads "You missed 3
            // turns".
            EXPECT_TRUE(view::Shows(fmt::format("You missed {} turns", mRules.maxMissedTurns)));
            EXPECT_FALSE(view::ShowsResults());
            RunFor(1);
            SaveScreenshot(NameOf({trip, 0}));
            Answer("Okay");
            ASSERT_TRUE(RunUntil(view::ShowsResults, 10));
            // Time enough for a repeated notice to appear over the results.
            RunFor(3);
            EXPECT_FALSE(view::Dialog()) << "the kick is told once";
            Press("/Results", "Lobby");
            ExpectCleanReturnToLobby();
            break;
    }
    // Holds for every ending above; even an absence that costs the seat must leave no problem in
    // the log.
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stages, TripAway, testing::ValuesIn(AllTrips()), NameOf);

}  // namespace
}  // namespace test
