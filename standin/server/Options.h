#pragma once

#include <cstdint>

namespace standin {

/// How the server's tables are played. Times are seconds of the server's clock.
struct Options {
    /// Decides dice, seats and the computer players; the same seed gives the same matches.
    std::uint32_t seed = 1;
    int matchTime = 300;
    /// Above 0 the game is Numbered: it ends after this many rounds, whatever the clock says.
    int turns = 0;
    /// A token on its start cell moves only on a six.
    bool outOnSix = false;
    /// Cash that each player pays; 0 makes a practice game without prizes.
    double entryFee = 10;
    int turnTime = 15;
    /// Each player's reserve for the whole match, drawn on when a turn's own time is up.
    int extraTime = 15;
    int maxMissedTurns = 3;
    /// How long a new table waits for more people before computer players fill it.
    double fillTime = 3;
    /// The seat of the first person at a table; 0 (or a seat the table lacks) leaves it to chance.
    int firstSeat = 0;
};

/// What a full table plays for: the entry fees less the house's tenth.
inline double PrizePool(const Options& options, int playerCount) {
    return options.entryFee * playerCount * 0.9;
}

}  // namespace standin
