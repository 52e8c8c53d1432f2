/*
 * Reads and writes the leader board of a match, from the result down through its prizes and score
 * cards. Ranks and prize amounts stay as texts while the message is read; the four accessors parse
 * them anew on each call, so a bad text raises its error at the caller.
 */
#include "rura/protocol/ResultData.h"

#include "foundation/json/JsonConverters.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/text/Strings.h"
#include "rura/model/PlayerDetails.h"

namespace KestwoldGames::Rura {

int DistributionData::fromRank() const {
    // With no hyphen find gives npos and substr takes the whole text: "3" gives 3, and "2-4" gives
    // 2.
    return Strings::Parse<int>(rank.substr(0, rank.find('-')));
}

int DistributionData::toRank() const {
    const std::size_t hyphen = rank.find('-');
    // For "2-4" the hyphen is at 1, so the text from 2 on gives 4; a lone "3" is both ends of its
    // range.
    return Strings::Parse<int>(hyphen == std::string::npos ? rank : rank.substr(hyphen + 1));
}

double DistributionData::cashCurrency() const {
    // An empty text is no number and would raise, so it is answered before parsing.
    return amount.empty() ? 0 : Strings::Parse<double>(amount);
}

double DistributionData::virtualCurrency() const {
    return goldBars.empty() ? 0 : Strings::Parse<double>(goldBars);
}

void DistributionData::DescribeJson(JsonRecord& json) {
    json.Member("rank", rank).Member("amount", amount).Member("goldBars", goldBars);
}

void PrizeStructureData::DescribeJson(JsonRecord& json) {
    json.Member("prizeCount", prizeCount)
        .Member("totalPlayer", totalPlayer)
        .Member("entryFee", cashFee)
        .Member("goldBarFee", virtualFee)
        .Member("prizeAmount", cashPrize)
        .Member("goldBarsAmount", virtualPrize)
        .Member("distribution", distribution);
}

void PlayerScoreCardData::DescribeJson(JsonRecord& json) {
    json.Member("gameId", gameId)
        .Member("user_id", playerId)
        .Member("player_name", playerName)
        .Member("avatarId", avatarId)
        .Member("rank", rank)
        .Member("score", score)
        .Member("win_real", winReal)
        .Member("win_virtual", winVirtual)
        .Member("leaderboard_status", playerResult, QVStringEnumConverter{})
        .Member("endReason", gameEndReason, QVStringEnumConverter{});
    // Only a name that has just arrived is cut to one short line; writing leaves the member as it
    // is.
    if (json.IsReading()) {
        playerName = KeptName(playerName);
    }
}

void ResultData::DescribeJson(JsonRecord& json) {
    // The match's id travels as "tableId".
    json.Member("tableId", matchId)
        .Member("prizeStructure", prizeStructure)
        .Member("score_cards", scorecards);
}

}  // namespace KestwoldGames::Rura
