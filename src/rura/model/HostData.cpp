/*
 * Pairs the members of the host's two messages with their JSON keys. One description per struct
 * serves the record whether it reads or writes, so each key is spelled once. Keys are the host's
 * and often differ from the members, so a member can be renamed freely but a key cannot.
 */
#include "rura/model/HostData.h"

#include "foundation/json/JsonConverters.h"
#include "foundation/json/JsonRecord.h"

namespace KestwoldGames::Rura {

void InitData::DescribeJson(JsonRecord& json) {
    // The key "csBaseUrl" fills WebSocketURL.
    json.Member("userId", playerId)
        .Member("playerName", playerName)
        .Member("avatarUrl", avatarUrl)
        .Member("channelId", channelId)
        .Member("lat", lat)
        .Member("lng", lng)
        .Member("cookie", cookie)
        .Member("csBaseUrl", WebSocketURL)
        .Member("version", version)
        .Member("p0Events", p0Events);
}

void GameStartData::DescribeJson(JsonRecord& json) {
    // The colour and the fee type pass through the string converter, so renaming an enumerator
    // such as Cash_Gems changes the message.
    json.Member("templateId", templateId)
        .Member("ribbonText", ribbonText)
        .Member("tableId", tableId)
        .Member("isFTUE", isFTUE)
        .Member("avatarId", avatarId)
        .Member("gameType", gameType)
        .Member("pawnColor", ruramanColor, QVStringEnumConverter{})
        .Member("totalTurn", totalTurn)
        .Member("styleName", styleName)
        .Member("isRuramanOutOn6", isRuramanOutOn6)
        .Member("isPracticeGame", isPracticeGame)
        .Member("entryFeeType", entryFeeType, QVStringEnumConverter{})
        .Member("cashEntryFee", cashEntryFee)
        .Member("virtualEntryFee", virtualEntryFee)
        .Member("numPlayers", numPlayers)
        .Member("maxCashPrize", maxCashPrize)
        .Member("maxVirtualPrize", maxVirtualPrize)
        .Member("tips", tips)
        .Member("playAgain", isPlayAgainEnabled)
        .Member("matchMakingTimeInSec", matchmakingTime);
}

}  // namespace KestwoldGames::Rura
