#pragma once

#include <vector>

#include "standin/server/rules/Player.h"

namespace standin {

struct Capture {
    int seat = 0;
    int tokenId = 0;
    int lostSteps = 0;
};

/// One legal use of a dice value, with all that follows from it.
struct Move {
    int seat = 0;
    int dice = 0;
    /// 0 for a skip.
    int tokenId = 0;
    int fromStep = 0;
    std::vector<Capture> captures;

    bool IsSkip() const { return tokenId == 0; }
    int ToStep() const { return fromStep + dice; }
    bool ReachesHome() const;
    /// A six, a capture or reaching home earns one; a skip never does.
    bool GivesAnotherTurn() const;
};

/// What `mover` may do with `dice`: one move for each token that can go, or else the skip alone.
std::vector<Move> LegalMoves(const std::vector<Player>& players, const Player& mover, int dice,
                             bool outOnSix);

void ApplyMove(std::vector<Player>& players, const Move& move);

/// The computer player's choice: it likes to capture, get home and be safe. `moves` is not empty.
Move ChooseMove(const std::vector<Player>& players, const std::vector<Move>& moves);

}  // namespace standin
