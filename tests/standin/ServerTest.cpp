/*
 * Plays matches directly against the server's classes, with a clock that moves only when a test
 * says so. The first group has two people send requests and checks the replies, broadcasts and
 * error codes that each receives. The second lets computers play whole matches while an onlooker
 * rebuilds positions and scores from the broadcasts and compares them with what the server
 * reports. Loaded dice or fixed seeds keep the matches repeatable.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "standin/server/Server.h"
#include "standin/server/rules/Track.h"

namespace standin {
namespace {

using Json = nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kRoll = R"({"type":70})";

// Token 0 stands for a skipped turn; its positions are still sent, as zeros.
std::string MoveRequest(UserId player, int dice, int token, int from, int to) {
    const Json positions{{"id", token}, {"fromPosition", from}, {"toPosition", to}};
    const Json move{{"diceValue", dice}, {"ruraMenPositions", positions}, {"canSkipTurn", token == 0}};
    return Json{{"type", 30}, {"playerId", player}, {"data", {{"move", move}}}}.dump();
}

/// User 1 in seat 1 and user 2 in seat 3, with the first turn begun.
class TwoPeople : public testing::Test {
protected:
    void SetUp() override {
        Connect({.user = 1, .seatCount = 2});
        Connect({.user = 2, .seatCount = 2});
        Send(1, R"({"type":20})");
        Send(2, R"({"type":20})");
        ASSERT_THAT(Types(1), ElementsAre(1001, 1000, 1700, 21, 101));
        // The first turn begins between 6.2 and 6.4 seconds after the match is announced. Reading
        // the types also empties the lists, so each test starts with none left over.
        Wait(6.2);
        ASSERT_THAT(Types(1), IsEmpty());
        Wait(0.2);
        ASSERT_THAT(Types(1), ElementsAre(1400));
        Types(2);
    }

    void Connect(const Admission& admission) {
        // The user is copied because the callback lives on in the server, while the admission may
        // be a temporary that is gone after this call.
        const auto send = [this, user = admission.user](const std::string& text) {
            mLast[user] = Json::parse(text);
            mTypes[user].push_back(mLast[user]["type"]);
        };
        // Connecting again replaces the stored id, so later requests of this user go through the
        // new connection.
        mConnections[admission.user] = mServer.Connect(admission, {send, [] {}});
    }

    void Send(UserId user, const std::string& text) { mServer.Receive(mConnections.at(user), text); }

    void Wait(double seconds) {
        mNow += seconds;
        mServer.Update();
    }

    /// The types that the user has received since the last call.
    std::vector<int> Types(UserId user) { return std::exchange(mTypes[user], {}); }

    // Asks as user 1, so it replaces that user's last message and adds a type to the list.
    // Anything needed from the last message must be read first.
    Json State() {
        Send(1, R"({"type":40})");
        return mLast[1]["data"];
    }

    void PlayOneStep(UserId user) {
        Table& table = *mServer.TableOf(user);
        // The target is simply the next cell number, which holds for token 1 while it stays on the
        // shared track and does not pass cell 52.
        const int cell = table.FindPlayer(user)->CellOf(1);
        table.LoadDice({1});
        Send(user, kRoll);
        Send(user, MoveRequest(user, 1, 1, cell, cell + 1));
    }

    double mNow = 1000;
    Server mServer{{.matchTime = 200, .firstSeat = 1}, [this] { return mNow; }};
    std::map<UserId, Server::ConnectionId> mConnections;
    std::map<UserId, std::vector<int>> mTypes;
    std::map<UserId, Json> mLast;
};

TEST_F(TwoPeople, AWrongRequestGetsItsCodeAndChangesNothing) {
    // User 1 has now rolled a 4 and owes a move. That makes a second roll, a move with a 6 and a
    // skip wrong in different ways.
    mServer.TableOf(1)->LoadDice({4});
    Send(1, kRoll);
    const Json before = State();
    // The large type is 2^32 + 70: cut down to 32 bits it would pass for a roll. E006 comes from a
    // target one cell too far, and E012 from user 2 naming player 1.
    const std::tuple<UserId, std::string, const char*> cases[] = {
        {1, "{\"type\":", "E001"},
        {1, R"({"type":4294967366})", "E001"},
        {1, R"({"type":30,"playerId":1,"data":{"move":{"diceValue":"4"}}})", "E001"},
        {1, MoveRequest(1, 6, 1, 1, 7), "E003"},
        {2, kRoll, "E004"},
        {2, MoveRequest(2, 4, 1, 27, 31), "E004"},
        {1, MoveRequest(1, 4, 5, 1, 5), "E005"},
        {1, MoveRequest(1, 4, 0, 0, 0), "E005"},
        {1, MoveRequest(1, 4, 1, 1, 6), "E006"},
        {1, kRoll, "E007"},
        {2, MoveRequest(1, 4, 1, 1, 5), "E012"},
    };
    for (const auto& [user, request, code] : cases) {
        Send(user, request);
        EXPECT_EQ(mLast[user]["error"]["code"], code) << request;
        EXPECT_EQ(mLast[user]["success"], false);
        EXPECT_EQ(State(), before) << request;
    }
}

TEST_F(TwoPeople, ASkipMayCarryZerosOrNoPositions) {
    Table& table = *mServer.TableOf(1);
    // A token on 55 needs a 1 and the rest are home, so neither the 6 nor the 2 can be used and a
    // skip is the only move.
    table.PlaceTokens(1, {55, 56, 56, 56});
    table.PlaceTokens(3, {55, 56, 56, 56});
    table.LoadDice({6, 2});
    Types(1);
    Send(1, kRoll);
    Send(1, MoveRequest(1, 6, 0, 0, 0));
    Wait(1);
    Send(2, kRoll);
    Send(2, R"({"type":30,"playerId":2,"data":{"move":{"diceValue":2,"canSkipTurn":true}}})");
    Wait(1);
    // Types 71 and 31 answer the sender alone, so user 1 sees them for its own turn but only the
    // broadcasts for user 2's.
    EXPECT_THAT(Types(1), ElementsAre(71, 2100, 31, 1100, 1400, 2100, 1100, 1400));
    EXPECT_EQ(table.CurrentPlayer().id, 1);
}

TEST_F(TwoPeople, ExtraTimeIsAReserveAndTheThirdMissEndsTheMatch) {
    Wait(20.5);
    PlayOneStep(1);
    PlayOneStep(2);
    EXPECT_EQ(mLast[1]["data"]["extraTimeRemaining"], 10);
    Types(1);
    // With 10 seconds of extra time left, user 1 still holds the turn after 25 seconds and loses
    // it within one more. Its next turns are lost within 16, since the spent reserve does not fill
    // up again.
    Wait(25);
    EXPECT_THAT(Types(1), IsEmpty());
    Wait(1);
    EXPECT_THAT(Types(1), ElementsAre(1300, 1400));

    PlayOneStep(2);
    Wait(16);
    PlayOneStep(2);
    Types(1);
    Types(2);
    Wait(16);
    // Only the player who is put out receives 1500. With one player left the match ends, so both
    // receive 2300.
    EXPECT_THAT(Types(1), ElementsAre(1300, 1200, 1500, 2300));
    EXPECT_THAT(Types(2), ElementsAre(1300, 1200, 2300));
    const Json cards = mLast[2]["data"]["leaderBoard"]["score_cards"];
    EXPECT_EQ(cards[0]["endReason"], "TimedOut");
    EXPECT_EQ(cards[1]["win_real"], 18);
}

TEST_F(TwoPeople, RejoiningGivesTheStateOrTheResultButOnlyToThoseSeated) {
    const TableId id = mServer.TableOf(1)->Id();
    Connect({.user = 1, .tableId = id});
    EXPECT_THAT(Types(1), ElementsAre(1001, 41));
    // A stranger gets the same code for a table that exists as for the id after it.
    for (const TableId other : {id, id + 1}) {
        Connect({.user = 3, .tableId = other});
        // Clears the message so that the second round cannot pass on the answer of the first.
        EXPECT_EQ(std::exchange(mLast[3], {})["error"]["code"], "E009");
    }
    Send(1, R"({"type":50})");
    EXPECT_THAT(Types(1), ElementsAre(51, 1600, 1500, 2300));
    Connect({.user = 1, .tableId = id});
    // Once the match is over, rejoining brings the result in place of the table's state.
    EXPECT_THAT(Types(1), ElementsAre(111));
}

/// Follows a match by its broadcasts alone, as a client must.
struct Onlooker {
    void OnMove(const Json& data) {
        const Json& move = data["moveData"];
        const Json& scores = data["playerScores"];
        if (!move["canSkipTurn"]) {
            const int seat = scores[data["playerId"].dump()]["playerSeat"];
            const Json& positions = move["ruraMenPositions"];
            // A token not seen before is created with step 0, so its first move is checked against
            // the start cell. The reference lets the step be checked, advanced by the dice and
            // checked again.
            int& step = steps[seat][positions["id"]];
            EXPECT_EQ(positions["fromPosition"], track::CellAt(seat, step));
            step += move["diceValue"].get<int>();
            EXPECT_EQ(positions["toPosition"], track::CellAt(seat, step));
        }
        // Captured tokens must go back before the scores are compared, because the reported scores
        // already include their loss.
        for (const Json& captured : data["ruraMensBackToHome"]) {
            steps[captured["seatNo"]][captured["ruraMenId"]] = 0;
        }
        for (const Json& score : scores) {
            const int seat = score["playerSeat"];
            totals[seat] += score["scoreChange"].get<int>();
            int expected = 0;
            for (const auto& [id, step] : steps[seat]) {
                // A token at home counts double: steps of 10 and 56 give 10 + 112 = 122. The sum
                // of all changes so far must reach the same number.
                expected += step + (step == 56 ? 56 : 0);
            }
            EXPECT_EQ(score["score"], expected);
            EXPECT_EQ(totals[seat], expected);
        }
    }

    std::map<int, std::map<int, int>> steps;
    std::map<int, int> totals;
    Json results;
};

Onlooker WatchComputerMatch(int seatCount, const Options& options) {
    Onlooker onlooker;
    Table table(1, seatCount, options, 0, [&](UserId user, const Message& message) {
        // Each broadcast goes out once per player. Following one player's copy alone keeps a move
        // from being counted several times.
        const bool isFirstCopy = user == table.Players().front().id;
        if (isFirstCopy && message.type == 1100) {
            onlooker.OnMove(Json::parse(message.body));
        } else if (isFirstCopy && message.type == 2300) {
            onlooker.results = Json::parse(message.body)["leaderBoard"];
        }
    });
    // Time passes in steps of a second. The limit lies above the longest match time used, 8000,
    // and stops a match that would not end.
    for (int second = 0; second < 9000 && table.Phase() != TablePhase::Finished; ++second) {
        table.Update(second);
    }
    return onlooker;
}

void ExpectConsistentResults(Onlooker onlooker, int seatCount) {
    ASSERT_FALSE(onlooker.results.is_null()) << "the match did not end";
    int best = 0;
    for (const auto& [seat, total] : onlooker.totals) {
        best = std::max(best, total);
    }
    double paid = 0;
    std::size_t index = 0;
    // The cards come in seat order, so the index runs along with the seats in play.
    for (const int seat : track::SeatsFor(seatCount)) {
        const Json& card = onlooker.results["score_cards"][index++];
        EXPECT_EQ(card["score"], onlooker.totals[seat]);
        // Holds in both directions: everyone with the best total has rank 1, ties included, and
        // nobody else has.
        EXPECT_EQ(card["rank"] == 1, onlooker.totals[seat] == best);
        paid += card["win_real"].get<double>();
    }
    // The tolerance leaves room for prizes that do not divide evenly among tied players.
    EXPECT_NEAR(paid, onlooker.results["prizeStructure"]["prizeAmount"], 0.03);
}

TEST(ComputerMatches, EndWithConsistentScoresAndFollowTheirSeed) {
    const Options kinds[] = {{.matchTime = 120}, {.matchTime = 8000}, {.turns = 12}};
    for (const int seatCount : {2, 3, 4}) {
        // Each kind is copied, so raising the seed gives the two settings of outOnSix different
        // matches without changing the list. That makes 3 x 3 x 2 = 18 matches.
        for (Options options : kinds) {
            for (const bool outOnSix : {false, true}) {
                options.outOnSix = outOnSix;
                ++options.seed;
                SCOPED_TRACE(testing::Message() << seatCount << " seats, seed " << options.seed);
                ExpectConsistentResults(WatchComputerMatch(seatCount, options), seatCount);
            }
        }
    }
    // Equal seeds must end with every token on the same step, and a different seed must not, which
    // shows that the seed is really used.
    EXPECT_EQ(WatchComputerMatch(4, {.seed = 5}).steps, WatchComputerMatch(4, {.seed = 5}).steps);
    EXPECT_NE(WatchComputerMatch(4, {.seed = 5}).steps, WatchComputerMatch(4, {.seed = 6}).steps);
}

}  // namespace
}  // namespace standin
