/*
 * Checks the rules of the game on positions given as steps, without a server or a clock. A token
 * counts its steps from its own seat's start, from 0 to 56 at home, and the track turns seat and
 * step into a cell that all seats share. Legal moves, captures, the computer's choice and the
 * final standings are all worked out from these steps.
 */
#include <gmock/gmock.h>

#include "standin/server/rules/Moves.h"
#include "standin/server/rules/Standings.h"
#include "standin/server/rules/Track.h"

namespace standin {
namespace {

using Steps = std::array<int, kTokenCount>;
using testing::ElementsAre;

/// Seats 1 to 3. A cell that seat 1 reaches at step s is step s - 13 of seat 2 and s - 26 of seat 3.
std::vector<Player> Position(Steps first, Steps second = {}, Steps third = {}) {
    return {{.seat = 1, .steps = first}, {.seat = 2, .steps = second}, {.seat = 3, .steps = third}};
}

std::vector<int> MovableTokens(Steps steps, int dice, bool outOnSix) {
    const auto players = Position(steps);
    std::vector<int> ids;
    for (const Move& move : LegalMoves(players, players[0], dice, outOnSix)) {
        ids.push_back(move.tokenId);
    }
    return ids;
}

TEST(Rules, PathsWrapRoundTheTrackAndEndInTheSeatsOwnColumn) {
    // Seat 4 starts on cell 40, so 12 steps reach 52 and the next wraps to 1. Step 50 is the last
    // on the shared track; 51 to 56 are cells 401 to 406.
    EXPECT_THAT((std::array{track::CellAt(4, 0), track::CellAt(4, 12), track::CellAt(4, 13),
                            track::CellAt(4, 50), track::CellAt(4, 51), track::CellAt(4, 56)}),
                ElementsAre(40, 52, 1, 38, 401, 406));
}

TEST(Rules, HomeNeedsTheExactCountAndOutOnSixHoldsOnlyTheStartCell) {
    // With a 3, the token on 53 reaches 56 exactly, 54 would overshoot, and 56 is already home.
    // The token on 0 may leave only while the six is not required.
    EXPECT_THAT(MovableTokens({53, 54, 56, 0}, 3, false), ElementsAre(1, 4));
    EXPECT_THAT(MovableTokens({53, 54, 56, 0}, 3, true), ElementsAre(1));
    EXPECT_THAT(MovableTokens({53, 54, 56, 0}, 6, true), ElementsAre(4));
    EXPECT_THAT(MovableTokens({53, 54, 56, 0}, 5, true), ElementsAre(0)) << "only the skip is left";
}

TEST(Rules, ALandingTokenCapturesUnlessTheCellIsSafeOrHoldsAPair) {
    const struct {
        const char* name;
        std::vector<Player> players;
        std::size_t captures;
    } cases[] = {
        {"lone token", Position({27}, {17}), 1},
        {"lone tokens of two seats", Position({27}, {17}, {4}), 2},
        {"a pair covers a third seat too", Position({27}, {17, 17}, {4}), 0},
        {"the mover's own pair", Position({27, 30, 30}, {17}), 0},
        {"one own token is no pair", Position({27, 30}, {17}), 1},
        {"star", Position({18}, {8}), 0},
        {"start cell", Position({10}), 0},
    };
    for (const auto& each : cases) {
        const Move move = LegalMoves(each.players, each.players[0], 3, false).front();
        EXPECT_EQ(move.captures.size(), each.captures) << each.name;
        EXPECT_EQ(move.GivesAnotherTurn(), each.captures > 0) << each.name;
    }
}

TEST(Rules, TheComputerPrefersACaptureThenHomeThenSafety) {
    const auto choice = [](const std::vector<Player>& players) {
        return ChooseMove(players, LegalMoves(players, players[0], 3, false)).tokenId;
    };
    // With a 3, token 4 lands on 33, where seat 2 stands with step 20, while token 3 could get
    // home. Without that victim home wins, and with no token able to get home, token 2 goes to the
    // star on step 8.
    EXPECT_EQ(choice(Position({40, 5, 53, 30}, {20})), 4);
    EXPECT_EQ(choice(Position({40, 5, 53, 30})), 3);
    EXPECT_EQ(choice(Position({40, 5, 56, 56})), 2);
}

TEST(Rules, TiedPlayersShareTheirPrizesAndALeaverWinsNothing) {
    // Seats 1 and 2 both have 9 points and split the 36 evenly, so the next rank is 3. The leaver
    // comes last although its token is home.
    auto players = Position({9}, {4, 5}, {2});
    players.push_back({.seat = 4, .steps = {56}, .departure = Departure::Left});
    std::vector<std::pair<int, double>> standings;
    for (const Player& player : players) {
        const Standing standing = StandingOf(player, players, 36);
        standings.emplace_back(standing.rank, standing.prize);
    }
    EXPECT_EQ(standings, (decltype(standings){{1, 18}, {1, 18}, {3, 0}, {4, 0}}));
}

}  // namespace
}  // namespace standin
