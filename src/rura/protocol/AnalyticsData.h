/*
 * Holds the payload of one analytics event: a type, and the details that go with it. Plain members
 * always have a value, while an optional one stays empty until the event sets it, which keeps "not
 * said" apart from 0 or false.
 */
#pragma once

#include <optional>
#include <string>

#include "rura/model/GameEnums.h"

namespace QuivaneGames {
class JsonRecord;
}

namespace KestwoldGames::Rura {

/// What an analytics event says. The optional members are written only for the events that set them.
struct AnalyticsMetaData {
    std::int64_t gameId = 0;
    std::int64_t matchId = 0;
    std::int64_t templateId = 0;
    std::string source = "gt";
    std::int64_t numPlayers = 0;
    float prizePool = 0;
    EntryFeeType entryFeeType = EntryFeeType::Cash;
    GameType gameType = GameType::None;
    std::optional<HomeBaseType> tokenColor;
    std::optional<int> seatNo;
    std::optional<bool> autoDiceStatus;
    std::optional<int> turnCount;
    // Not optional, so it stands at 0 when nothing sets it, unlike the counts around it.
    int joinedCount = 0;
    std::optional<float> extraTimeLeft;
    std::optional<int> extraTurnCount;
    std::optional<int> missedTurnCount;
    PlayerId userId = 0;
    std::optional<int> diceValue;
    std::optional<int> tokensHome;
    std::optional<std::int64_t> tokenNumber;
    std::optional<int> totalScore;
    std::optional<int> rank;
    std::optional<double> winCashAmt;
    std::optional<double> winGemAmt;
    // Three states: on, off, or not part of this event. Testing the optional itself tells only
    // whether it was set, so an engaged false still counts as true there.
    std::optional<bool> sound;
    std::optional<bool> music;
    std::optional<bool> vibration;

    void DescribeJson(JsonRecord& json);
};

/// The data of the host message "AnalyticsEvent".
struct AnalyticsData {
    std::string type = "none";
    AnalyticsMetaData meta;

    void DescribeJson(JsonRecord& json);
};

}  // namespace KestwoldGames::Rura
