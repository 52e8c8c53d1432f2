#include "rura/model/PlayerDetails.h"

#include "foundation/json/JsonRecord.h"

namespace KestwoldGames::Rura {

void RuramanData::DescribeJson(JsonRecord& json) {
    json.Member("id", id).Member("currentPosition", currentPosition).Member("completedPath", completedPath);
}

void RuramenPosition::DescribeJson(JsonRecord& json) {
    json.Member("id", id).Member("fromPosition", fromPosition).Member("toPosition", toPosition);
}

void PlayerDetails::DescribeJson(JsonRecord& json) {
    json.Member("playerId", id)
        .Member("seatNo", seatNo)
        .Member("playerName", name)
        .Member("score", totalScore)
        .Member("avatarId", avatarId)
        .Member("ruramen", ruramen)
        .Member("currentTurnIndexInDiceArr", currentTurnIndexInDiceArr)
        .Member("diceArr", numberArray)
        .Member("scoreChange", scoreChange)
        .Member("missedTurnCount", missedTurnCount)
        .Member("isGameEnded", isGameEnded)
        .Member("isManualGameQuit", isManualGameQuit)
        .Member("remainingExtraBonusInSec", remainingExtraBonusInSec);
}

}  // namespace KestwoldGames::Rura
