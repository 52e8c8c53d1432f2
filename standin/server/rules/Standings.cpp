/*
 * Ranks a player by comparing Merit across the table, then shares out the prizes of the places
 * that the tied players fill.
 */
#include "standin/server/rules/Standings.h"

#include <cmath>
#include <utility>

namespace standin {
namespace {

double InWholePaise(double rupees) {
    // The small addend keeps binary error from costing a paisa: 0.29 * 100 comes out just below
    // 29.
    return std::floor(rupees * 100 + 1e-6) / 100;
}

std::pair<bool, int> Merit(const Player& player) {
    return {player.IsPlaying(), player.Score()};
}

}  // namespace

std::vector<double> PrizesByPlace(double pool, int playerCount) {
    if (playerCount < 4) {
        return {InWholePaise(pool)};
    }
    return {InWholePaise(pool * 0.75), InWholePaise(pool * 0.25)};
}

Standing StandingOf(const Player& player, const std::vector<Player>& players, double pool) {
    std::size_t ahead = 0;
    std::size_t level = 0;
    for (const Player& other : players) {
        ahead += Merit(other) > Merit(player) ? 1 : 0;
        level += Merit(other) == Merit(player) ? 1 : 0;
    }
    const std::vector<double> prizes = PrizesByPlace(pool, static_cast<int>(players.size()));
    double shared = 0;
    // With a pool of 100 and two of four tied for second, places 1 and 2 hold 25 and nothing, so
    // each gets 12.5.
    for (std::size_t place = ahead; place < ahead + level && place < prizes.size(); ++place) {
        shared += prizes[place];
    }
    // `level` counts the player too, so `player` must be in `players` or this divides by zero.
    const double prize = player.IsPlaying() ? InWholePaise(shared / static_cast<double>(level)) : 0;
    return {static_cast<int>(ahead) + 1, level > 1, prize};
}

}  // namespace standin
