#pragma once

#include <vector>

#include "standin/server/rules/Player.h"

namespace standin {

struct Standing {
    int rank = 0;
    bool isTied = false;
    double prize = 0;
};

/// The prize of each paid place: the winner takes all, except that a table of four also pays the second.
std::vector<double> PrizesByPlace(double pool, int playerCount);

/// The highest score ranks first and tied players share their places' prizes. Whoever has left or was kicked
/// ranks behind everybody still playing and wins nothing.
Standing StandingOf(const Player& player, const std::vector<Player>& players, double pool);

}  // namespace standin
