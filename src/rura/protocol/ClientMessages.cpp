/*
 * Describes the move request, where a token's step is nested at data.move.ruraMenPositions.
 */
#include "rura/protocol/ClientMessages.h"

#include "foundation/json/JsonRecord.h"

namespace KestwoldGames::Rura {

void MoveData::DescribeJson(JsonRecord& json) {
    json.Member("diceValue", diceValue)
        .Member("ruraMenPositions", ruramenPosition)
        .Member("canSkipTurn", canSkipTurn)
        .Member("continuePlayer", continuePlayer);
}

void Msg_MoveData::DescribeJson(JsonRecord& json) {
    json.Member("move", moveData);
}

void CM_Move::DescribeJson(JsonRecord& json) {
    // The override replaces the base's description, so the packet's own members travel only
    // because of this call.
    PacketBase::DescribeJson(json);
    json.Member("playerId", playerId).Member("data", msg_MoveData);
}

}  // namespace KestwoldGames::Rura
