#pragma once

#include <vector>

/// The board's numbering. A *cell* is a board-wide number, as on the wire; a *step* is how far a token has
/// come along its own seat's path.
namespace standin::track {

constexpr int kLength = 52;
constexpr int kLastSharedStep = 50;
constexpr int kHomeStep = 56;

/// Seats start on cells 1, 14, 27 and 40; seat s ends in its own column, 100s+1 to 100s+6.
constexpr int CellAt(int seat, int step) {
    return step <= kLastSharedStep ? (13 * (seat - 1) + step) % kLength + 1
                                   : 100 * seat + step - kLastSharedStep;
}

/// The start cells, the stars eight cells after them, and the home columns.
constexpr bool IsSafe(int cell) {
    return cell > kLength || cell % 13 == 1 || cell % 13 == 9;
}

/// The seats of a table of two to four players; two sit opposite each other.
inline std::vector<int> SeatsFor(int playerCount) {
    std::vector<int> seats{1, 2, 3, 4};
    seats.resize(static_cast<std::size_t>(playerCount));
    return playerCount == 2 ? std::vector{1, 3} : seats;
}

}  // namespace standin::track
