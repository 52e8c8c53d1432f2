/*
 * Describes the JSON of what the game server sends. The packets build on one another: the base
 * adds the table and game ids, SM_PlayerPacket adds a player, and the turn, dice, move, time-out
 * and abandon packets add their own keys to that. Each override first calls the description of the
 * layer below. Terms shared by the start of a game and a full state are described once, in
 * TableTerms.
 */
#include "rura/protocol/ServerMessages.h"

#include "foundation/json/JsonConverters.h"
#include "foundation/json/JsonRecord.h"

namespace KestwoldGames::Rura {

void SM_RuraPacketBase::DescribeJson(JsonRecord& json) {
    // The layer below comes first in each packet; leaving the call out would silently drop its
    // keys, since an override replaces it.
    SM_PacketBase::DescribeJson(json);
    // The key "tableId" fills matchId, as it does in ResultData.
    json.Member("tableId", matchId).Member("gameId", gameId);
}

void SM_PlayerPacket::DescribeJson(JsonRecord& json) {
    SM_RuraPacketBase::DescribeJson(json);
    json.Member("playerId", playerId);
}

void SM_ResultPacket::DescribeJson(JsonRecord& json) {
    SM_RuraPacketBase::DescribeJson(json);
    json.Member("leaderBoard", result);
}

void SM_Register::DescribeJson(JsonRecord& json) {
    SM_RuraPacketBase::DescribeJson(json);
    json.Member("connectionId", connectionId);
}

void SM_GameReady::DescribeJson(JsonRecord& json) {
    SM_RuraPacketBase::DescribeJson(json);
    // "ok" is the key here and in SM_MatchMakingLeave, but it answers a different question in
    // each: whether the game can start, or whether the player can quit.
    json.Member("ok", canStart);
}

void SM_MatchMakingLeave::DescribeJson(JsonRecord& json) {
    SM_RuraPacketBase::DescribeJson(json);
    json.Member("ok", canQuit);
}

void SM_PlayerJoinedMatch::DescribeJson(JsonRecord& json) {
    SM_RuraPacketBase::DescribeJson(json);
    json.Member("players", players);
}

void SM_MatchFound::DescribeJson(JsonRecord& json) {
    SM_RuraPacketBase::DescribeJson(json);
    // The pool keys have their words in another order than the members: "newPrizeCashPool" fills
    // newCashPrizePool.
    json.Member("newPrizeVirtualPool", newVirtualPrizePool)
        .Member("newPrizeCashPool", newCashPrizePool)
        .Member("players", players);
}

void TableTerms::DescribeTerms(JsonRecord& json, std::string_view turnTimeName,
                               std::string_view playersName) {
    // The two messages that share these terms disagree on just two keys, the turn time and the
    // player list, so the caller passes those names in. A term added here appears in both
    // messages.
    json.Member(turnTimeName, turnTimerInSec)
        .Member("extraTimeBonusInSec", extraTimeBonusInSec)
        .Member("maxMissedTurnCount", maxMissedTurnCount)
        .Member("newPrizeVirtualPool", newVirtualPrizePool)
        .Member("newPrizeCashPool", newCashPrizePool)
        .Member("numberOfToken", numberOfRuraman)
        .Member("matchTime", matchTime)
        .Member(playersName, players);
}

void GameInitData::DescribeJson(JsonRecord& json) {
    // A game start calls the turn time "turnTimerInSec"; a full state calls it
    // "totalTurnTimeInSec".
    DescribeTerms(json, "turnTimerInSec", "playersInitData");
}

void SM_GameStarted::DescribeJson(JsonRecord& json) {
    SM_RuraPacketBase::DescribeJson(json);
    // The terms sit one level down here, under "initData", while SM_FullGameState has them beside
    // the table id.
    json.Member("gameType", gameType, QVStringEnumConverter{}).Member("initData", initData);
}

void CurrentTurnData::DescribeJson(JsonRecord& json) {
    json.Member("currentPlayerId", currentPlayerId)
        .Member("currentPlayerSeat", currentPlayerSeat)
        .Member("diceRollRequired", diceRollRequired)
        .Member("diceValue", diceValue)
        .Member("timeRemainingInSec", timeRemainingInSec);
}

void SM_FullGameState::DescribeJson(JsonRecord& json) {
    SM_RuraPacketBase::DescribeJson(json);
    // Called on the packet's own record, so the terms land at the top level, with no object around
    // them.
    DescribeTerms(json, "totalTurnTimeInSec", "playerData");
    json.Member("gameType", gameType, QVStringEnumConverter{})
        .Member("remainingMatchTimeInSec", remainingMatchTimeInSec)
        .Member("tableStatus", tableStatus)
        .Member("currentTurnData", currentTurnData);
}

void SM_PlayerTurn::DescribeJson(JsonRecord& json) {
    SM_PlayerPacket::DescribeJson(json);
    json.Member("timeRemaining", timeRemaining)
        .Member("extraTimeRemaining", extraTimeRemaining)
        .Member("simulationDuration", simulationDuration);
}

void SM_RollDiceBroadcast::DescribeJson(JsonRecord& json) {
    SM_PlayerPacket::DescribeJson(json);
    json.Member("diceValue", diceValue);
}

void ScoreData::DescribeJson(JsonRecord& json) {
    // The running total travels as "score", the same key that PlayerDetails uses for it.
    json.Member("score", totalScore)
        .Member("scoreChange", scoreChange)
        .Member("playerSeat", playerSeat)
        .Member("isGameEnded", isGameEnded)
        .Member("isManualGameQuit", isManualGameQuit);
}

void RuramanBackToHome::DescribeJson(JsonRecord& json) {
    json.Member("ruraMenId", ruraMenId).Member("seatNo", seatNo).Member("updatedPosition", updatedPosition);
}

void SM_MoveRuraman::DescribeJson(JsonRecord& json) {
    SM_PlayerPacket::DescribeJson(json);
    // "continuePlayer" belongs to the packet itself here; MoveData has a key of the same name,
    // which is a separate value.
    json.Member("moveData", moveData)
        .Member("playerScores", playerScores)
        .Member("continuePlayer", isContinuePlayer)
        .Member("lastTurnForOthers", isLastTurnForOtherPlayer)
        .Member("ruraMensBackToHome", ruramanBackToHome);
}

void MissedTurnData::DescribeJson(JsonRecord& json) {
    json.Member("missedTurnCount", missedTurnCount);
}

void SM_PlayerTimedOut::DescribeJson(JsonRecord& json) {
    SM_PlayerPacket::DescribeJson(json);
    // The key speaks of turn data, but what it fills is the missed turns.
    json.Member("playersTurnData", playersMissedTurnData);
}

void SM_MatchAbandon::DescribeJson(JsonRecord& json) {
    SM_PlayerPacket::DescribeJson(json);
    // The reason for the cancelling is kept in gameState and converted by name, so the enumerator
    // names are part of the message.
    json.Member("cancelReason", gameState, QVStringEnumConverter{});
}

void PacketBaseSimulator::DescribeJson(JsonRecord& json) {
    // Builds on SM_PacketBase directly, so this description adds no table or game id.
    SM_PacketBase::DescribeJson(json);
    json.Member("data", data);
}

}  // namespace KestwoldGames::Rura
