#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "standin/server/rules/Player.h"

namespace standin {

enum class RequestType {
    Ping = 1,
    GameReady = 20,
    Move = 30,
    FullState = 40,
    LeaveTable = 50,
    LeaveMatchmaking = 60,
    RollDice = 70,
};

/// A client's request as it came: nothing in it has been checked against a table yet.
struct Request {
    RequestType type = RequestType::Ping;

    // The rest belongs to a move.
    UserId playerId = 0;
    std::int64_t dice = 0;
    bool isSkip = false;
    std::int64_t tokenId = 0;
    std::int64_t fromCell = 0;
    std::int64_t toCell = 0;
};

/// Nothing when the text is not a well-formed request of a known type.
std::optional<Request> ParseRequest(std::string_view text);

}  // namespace standin
