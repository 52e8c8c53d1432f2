#pragma once

#include <optional>

#include "net/socket/Packets.h"
#include "rura/model/PlayerDetails.h"
#include "rura/protocol/CommandType.h"

namespace KestwoldGames::Rura {

/// A request that consists of its type alone.
template <int Type>
struct BareRequest : PacketBase {
    BareRequest() { type = Type; }
};

using CM_GameReady = BareRequest<CommandType::REQ_GAME_READY>;
using CM_FullGameState = BareRequest<CommandType::REQ_FULL_GAME_STATE>;
using CM_LeaveTable = BareRequest<CommandType::REQ_LEAVE_TABLE>;
using CM_MatchMakingLeave = BareRequest<CommandType::REQ_MATCHMAKING_LEAVE>;
using CM_RollDice = BareRequest<CommandType::REQ_ROLL_DICE>;

/// A move, in the request and in the broadcast.
struct MoveData {
    int diceValue = 0;
    std::optional<RuramenPosition> ruramenPosition;
    /// No token can move.
    bool canSkipTurn = false;
    bool continuePlayer = false;

    void DescribeJson(JsonRecord& json);
};

struct Msg_MoveData {
    MoveData moveData;

    void DescribeJson(JsonRecord& json);
};

struct CM_Move : PacketBase {
    CM_Move() { type = CommandType::REQ_PLAYER_MOVE; }

    PlayerId playerId = 0;
    Msg_MoveData msg_MoveData;

    void DescribeJson(JsonRecord& json) override;
};

}  // namespace KestwoldGames::Rura
