/*
 * Pairs the analytics members with the JSON keys of the host's event. AnalyticsData is the outer
 * object, with the event's type beside a "meta" object that AnalyticsMetaData describes, so a rank
 * ends up at meta.rank.
 */
#include "rura/protocol/AnalyticsData.h"

#include "foundation/json/JsonRecord.h"

namespace KestwoldGames::Rura {

void AnalyticsMetaData::DescribeJson(JsonRecord& json) {
    // Many keys are shortened, as "ppool" for prizePool, "jcnt" for joinedCount and "snd" for
    // sound. Optional and plain members are listed alike: whether a key appears is decided by the
    // member's type, not here.
    json.Member("game_id", gameId)
        .Member("match_id", matchId)
        .Member("template_id", templateId)
        .Member("src", source)
        .Member("num_players", numPlayers)
        .Member("ppool", prizePool)
        .Member("eftype", entryFeeType)
        .Member("game_type", gameType)
        .Member("token_color", tokenColor)
        .Member("seat_no", seatNo)
        .Member("auto_dice_status", autoDiceStatus)
        .Member("turn_count", turnCount)
        .Member("jcnt", joinedCount)
        .Member("extra_time_left", extraTimeLeft)
        .Member("extra_turn_count", extraTurnCount)
        .Member("missed_turn_count", missedTurnCount)
        .Member("user_id", userId)
        .Member("dice_value", diceValue)
        .Member("tokens_home", tokensHome)
        .Member("token_number", tokenNumber)
        .Member("total_score", totalScore)
        .Member("rank", rank)
        .Member("win_cash_amt", winCashAmt)
        .Member("win_gem_amt", winGemAmt)
        .Member("snd", sound)
        .Member("music", music)
        .Member("vibration", vibration);
}

void AnalyticsData::DescribeJson(JsonRecord& json) {
    json.Member("type", type).Member("meta", meta);
}

}  // namespace KestwoldGames::Rura
