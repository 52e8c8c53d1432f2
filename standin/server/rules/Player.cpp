/*
 * Reads a player's steps as track cells, a score and a finish check.
 */
#include "standin/server/rules/Player.h"

#include <algorithm>

#include "standin/server/rules/Track.h"

namespace standin {

int Player::StepOf(int tokenId) const {
    // Id 0 turns into a huge index, so at() throws.
    return steps.at(static_cast<std::size_t>(tokenId - 1));
}

int Player::CellOf(int tokenId) const {
    return track::CellAt(seat, StepOf(tokenId));
}

int Player::Score() const {
    int score = 0;
    for (const int step : steps) {
        // A token at home, step 56, adds 112.
        score += step == track::kHomeStep ? 2 * step : step;
    }
    return score;
}

bool Player::HasAllTokensHome() const {
    return std::all_of(steps.begin(), steps.end(), [](int step) { return step == track::kHomeStep; });
}

}  // namespace standin
