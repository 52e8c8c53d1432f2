#pragma once

#include <string>
#include <vector>

#include "rura/model/GameEnums.h"

namespace QuivaneGames {
class JsonRecord;
}

namespace KestwoldGames::Rura {

/// The host's "Init": who plays, and where the game server is.
struct InitData {
    PlayerId playerId = 0;
    std::string playerName;
    /// An avatar's address is this, its id and ".png".
    std::string avatarUrl;
    int channelId = 0;
    std::string lat;
    std::string lng;
    std::string cookie;
    std::string WebSocketURL;
    std::string version;
    /// The analytics events that the host wants; empty means all.
    std::vector<std::string> p0Events;

    void DescribeJson(JsonRecord& json);
};

/// The host's "GameStart": the table to play.
struct GameStartData {
    std::int64_t templateId = 0;
    std::string ribbonText;
    /// 0 asks for a new match.
    std::int64_t tableId = 0;
    bool isFTUE = false;
    int avatarId = 0;
    GameType gameType = GameType::None;
    HomeBaseType ruramanColor = HomeBaseType::Yellow;
    int totalTurn = 0;
    /// The bundle that holds the board and the tokens.
    std::string styleName = "ruraboardstyle1";
    bool isRuramanOutOn6 = false;
    bool isPracticeGame = false;
    EntryFeeType entryFeeType = EntryFeeType::Cash;
    float cashEntryFee = 0;
    float virtualEntryFee = 0;
    int numPlayers = 0;
    float maxCashPrize = 0;
    float maxVirtualPrize = 0;
    std::vector<std::string> tips;
    bool isPlayAgainEnabled = true;
    int matchmakingTime = 40;

    void DescribeJson(JsonRecord& json);
};

}  // namespace KestwoldGames::Rura
