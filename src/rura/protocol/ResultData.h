#pragma once

#include <string>
#include <vector>

#include "rura/model/GameEnums.h"

namespace QuivaneGames {
class JsonRecord;
}

namespace KestwoldGames::Rura {

/// The prize of one rank or range of ranks. The server sends its numbers as texts; they are parsed only
/// when asked for, so that a bad one cannot keep the results from being read.
struct DistributionData {
    /// "3", or "2-4".
    std::string rank;
    std::string amount;
    std::string goldBars;

    /// Each of these raises FormatError when its text is not a number. An amount that is left out is 0.
    int fromRank() const;
    int toRank() const;
    double cashCurrency() const;
    double virtualCurrency() const;

    void DescribeJson(JsonRecord& json);
};

struct PrizeStructureData {
    float prizeCount = 0;
    int totalPlayer = 0;
    double cashFee = 0;
    double virtualFee = 0;
    double cashPrize = 0;
    double virtualPrize = 0;
    std::vector<DistributionData> distribution;

    void DescribeJson(JsonRecord& json);
};

struct PlayerScoreCardData {
    int gameId = 0;
    PlayerId playerId = 0;
    std::string playerName;
    int avatarId = 0;
    int rank = 0;
    int score = 0;
    /// Cash.
    double winReal = 0;
    double winVirtual = 0;
    PlayerResult playerResult = PlayerResult::None;
    GameEndReason gameEndReason = GameEndReason::None;

    void DescribeJson(JsonRecord& json);
};

/// The leader board of a match.
struct ResultData {
    std::int64_t matchId = 0;
    PrizeStructureData prizeStructure;
    std::vector<PlayerScoreCardData> scorecards;

    void DescribeJson(JsonRecord& json);
};

}  // namespace KestwoldGames::Rura
