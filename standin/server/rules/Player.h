#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace standin {

using UserId = std::int64_t;

/// People have the ids from 1 to this one; computer players take those above.
constexpr UserId kMaxUserId = 999'999'999'999;
constexpr int kTokenCount = 4;

enum class Departure { None, Left, Kicked };

struct Player {
    UserId id = 0;
    std::string name;
    int avatarId = 0;
    int seat = 0;
    bool isComputer = false;
    bool isReady = false;
    /// The step of each token; a token's id is its index plus one.
    std::array<int, kTokenCount> steps{};
    int missedTurns = 0;
    int extraTime = 0;
    Departure departure = Departure::None;

    bool IsPlaying() const { return departure == Departure::None; }
    int StepOf(int tokenId) const;
    int CellOf(int tokenId) const;
    /// One for each step of each token, and as much again for a token at home.
    int Score() const;
    bool HasAllTokensHome() const;
};

}  // namespace standin
