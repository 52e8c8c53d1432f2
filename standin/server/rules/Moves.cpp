/*
 * Works out what a roll allows, picks the computer player's move and carries a move out.
 * LegalMoves builds moves whose captures CapturesOn has already found, ChooseMove ranks them by
 * Appeal, and ApplyMove writes one into the players. A Move thus describes the board it was built
 * from and has to be applied before those steps change.
 */
#include "standin/server/rules/Moves.h"

#include <algorithm>

#include "standin/server/rules/Track.h"

namespace standin {
namespace {

constexpr int kSix = 6;

std::vector<Capture> CapturesOn(const std::vector<Player>& players, int moverSeat, int cell) {
    std::vector<Capture> captures;
    if (track::IsSafe(cell)) {
        return captures;
    }
    for (const Player& player : players) {
        int tokensOnCell = 0;
        for (int tokenId = 1; player.IsPlaying() && tokenId <= kTokenCount; ++tokenId) {
            if (player.CellOf(tokenId) != cell) {
                continue;
            }
            // A pair of any seat, the mover's own included, protects everybody on the cell.
            if (++tokensOnCell == 2) {
                // Captures gathered from earlier players are dropped as well.
                return {};
            }
            if (player.seat != moverSeat) {
                captures.push_back({player.seat, tokenId, player.StepOf(tokenId)});
            }
        }
    }
    return captures;
}

/// Whether another seat could land on that step of `seat` with one roll.
bool IsThreatened(const std::vector<Player>& players, int seat, int step) {
    const int cell = track::CellAt(seat, step);
    if (track::IsSafe(cell)) {
        return false;
    }
    return std::any_of(players.begin(), players.end(), [&](const Player& other) {
        const auto canReach = [&](int otherStep) {
            // Adding the length first handles the wrap: from cell 51 to cell 3 the gap is (3 - 51
            // + 52) % 52 = 4.
            const int gap = (cell - track::CellAt(other.seat, otherStep) + track::kLength) % track::kLength;
            // The last test rules out a token that would turn into its home column first. On cell
            // 51 seat 1 is at step 50, so cell 3 is out of its reach, while seat 2 is at step 37
            // there and can land on it.
            return gap >= 1 && gap <= kSix && otherStep + gap <= track::kLastSharedStep;
        };
        return other.seat != seat && other.IsPlaying() &&
               std::any_of(other.steps.begin(), other.steps.end(), canReach);
    });
}

/// Roughly the points that a move wins or keeps from being lost.
int Appeal(const std::vector<Player>& players, const Move& move) {
    int appeal = move.fromStep / 8;
    for (const Capture& capture : move.captures) {
        appeal += 60 + capture.lostSteps;
    }
    if (move.ReachesHome()) {
        appeal += 70;
    }
    if (track::IsSafe(track::CellAt(move.seat, move.ToStep())) && move.fromStep <= track::kLastSharedStep) {
        appeal += 12;
    }
    if (IsThreatened(players, move.seat, move.fromStep)) {
        appeal += move.fromStep / 2;
    }
    // With a threat at both ends, a token going from step 20 to 24 gets 2 + 10 - 12 = 0 from its
    // steps.
    if (IsThreatened(players, move.seat, move.ToStep())) {
        appeal -= move.ToStep() / 2;
    }
    return appeal;
}

}  // namespace

bool Move::ReachesHome() const {
    return ToStep() == track::kHomeStep;
}

bool Move::GivesAnotherTurn() const {
    // A skip keeps its dice, so without the first test an unusable six would earn another turn.
    return !IsSkip() && (dice == kSix || !captures.empty() || ReachesHome());
}

std::vector<Move> LegalMoves(const std::vector<Player>& players, const Player& mover, int dice,
                             bool outOnSix) {
    std::vector<Move> moves;
    for (int tokenId = 1; tokenId <= kTokenCount; ++tokenId) {
        const int step = mover.StepOf(tokenId);
        const bool isHeldBack = outOnSix && step == 0 && dice != kSix;
        // Home needs the exact roll: from step 53 a 3 fits and a 4 does not.
        if (!isHeldBack && step + dice <= track::kHomeStep) {
            const int landing = track::CellAt(mover.seat, step + dice);
            moves.push_back({mover.seat, dice, tokenId, step, CapturesOn(players, mover.seat, landing)});
        }
    }
    if (moves.empty()) {
        moves.push_back({mover.seat, dice, 0, 0, {}});
    }
    return moves;
}

void ApplyMove(std::vector<Player>& players, const Move& move) {
    for (Player& player : players) {
        // A skip has token id 0, whose index would make at() throw.
        if (player.seat == move.seat && !move.IsSkip()) {
            player.steps.at(static_cast<std::size_t>(move.tokenId - 1)) = move.ToStep();
        }
        for (const Capture& capture : move.captures) {
            if (capture.seat == player.seat) {
                player.steps.at(static_cast<std::size_t>(capture.tokenId - 1)) = 0;
            }
        }
    }
}

Move ChooseMove(const std::vector<Player>& players, const std::vector<Move>& moves) {
    // On equal appeal the earliest move wins, which in LegalMoves' order is the lowest token id.
    return *std::max_element(moves.begin(), moves.end(), [&](const Move& left, const Move& right) {
        return Appeal(players, left) < Appeal(players, right);
    });
}

}  // namespace standin
