#include "rura/model/PlayerDetails.h"

#include "foundation/json/JsonRecord.h"
#include "foundation/text/StringExtensions.h"

namespace KestwoldGames::Rura {
namespace {

/// A row of the results, the widest box that shows a name, holds about 45 narrow letters at its smallest.
constexpr int kLongestKeptName = 64;

}  // namespace

std::string KeptName(std::string_view name) {
    return StringExtensions::Ellipsis(name, kLongestKeptName);
}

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
    if (json.IsReading()) {
        name = KeptName(name);
    }
}

}  // namespace KestwoldGames::Rura
