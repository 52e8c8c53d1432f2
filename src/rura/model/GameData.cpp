/*
 * Stores the tables and their analytics counters by socket id and answers what may be done with a
 * table in its present state. CanReconnect is the common test: CanRejoin widens it, and
 * CanBackToFlutterLobby applies it to the other tables.
 */
#include "rura/model/GameData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/json/JsonRecord.h"

namespace KestwoldGames::Rura {

bool GameData::CanReconnect() const {
    return gameState == GameState::MatchFound || gameState == GameState::GameReady ||
           gameState == GameState::InGame;
}

bool GameData::CanRejoin() const {
    // Reads the field and not MatchId(), which gives 0 during matchmaking and would make this
    // condition always false.
    return CanReconnect() || (gameState == GameState::InMatchMaking && mayHaveBeenMatched && matchId > 0);
}

void GameData::SetIds(std::int64_t newMatchId, std::int64_t newGameId) {
    // With ids 12 and 5 stored, a message with 0 and 6 leaves 12 and 6.
    matchId = newMatchId != 0 ? newMatchId : matchId;
    gameId = newGameId != 0 ? newGameId : gameId;
}

// Each player is copied into a new object. Whoever still holds a pointer from the previous list
// keeps the old record, so localPlayerDetails must be looked up again afterwards.
void GameData::SetPlayers(const std::vector<PlayerDetails>& list) {
    players.clear();
    for (const PlayerDetails& player : list) {
        players.push_back(std::make_shared<PlayerDetails>(player));
    }
}

std::shared_ptr<PlayerDetails> GameData::FindPlayer(PlayerId id) const {
    const auto found =
        std::find_if(players.begin(), players.end(), [id](const auto& player) { return player->id == id; });
    return found == players.end() ? nullptr : *found;
}

void GameData::DescribeJson(JsonRecord& json) {
    json.Member("gameType", gameType)
        .Member("gameState", gameState)
        .Member("matchId", matchId)
        .Member("gameId", gameId)
        .Member("turnTimerInSec", turnTimerInSec)
        .Member("extraTimeBonusInSec", extraTimeBonusInSec)
        .Member("maxMissedTurnCount", maxMissedTurnCount)
        .Member("newVirtualPrizePool", newVirtualPrizePool)
        .Member("newCashPrizePool", newCashPrizePool)
        .Member("numberOfRuraman", numberOfRuraman)
        .Member("matchTime", matchTime)
        .Member("remainingMatchTime", remainingMatchTime)
        .Member("players", players);
}

std::shared_ptr<GameData> ServerGameData::GetGameData(SocketId socketId) const {
    const auto found = mGameData.find(socketId);
    return found == mGameData.end() ? nullptr : found->second;
}

std::shared_ptr<GameData> ServerGameData::GetOrAddGameData(SocketId socketId) {
    // The index operator inserts a null pointer for an unknown id. The reference lets the new
    // table be stored in that same entry, which matters because other methods use the entries
    // without a null check.
    std::shared_ptr<GameData>& table = mGameData[socketId];
    if (!table) {
        table = std::make_shared<GameData>();
    }
    return table;
}

std::shared_ptr<GameData> ServerGameData::GetActiveGameData() const {
    // RemoveGameData leaves the active id unchanged, so this lookup can fail even after a table
    // was made active.
    std::shared_ptr<GameData> table = GetGameData(mActiveGameTableSocketId);
    if (!table) {
        engine::Log::Info("No Active Table Game data found.");
    }
    return table;
}

GameState ServerGameData::GetGameState(SocketId socketId) const {
    const auto table = GetGameData(socketId);
    return table ? table->gameState : GameState::None;
}

void ServerGameData::SetGameState(SocketId socketId, GameState state) {
    GetOrAddGameData(socketId)->gameState = state;
}

SocketId ServerGameData::GetSocketId(const GameData& gameData) const {
    for (const auto& [socketId, table] : mGameData) {
        // Compares addresses, not contents: a copy of a stored table yields 0.
        if (table.get() == &gameData) {
            return socketId;
        }
    }
    return 0;
}

bool ServerGameData::CanBackToFlutterLobby(SocketId socketId) const {
    // The given table is ignored whatever its state. If 3 and 7 are both in play, leaving 3 gives
    // false; if 3 is alone, it gives true.
    return std::none_of(mGameData.begin(), mGameData.end(), [socketId](const auto& entry) {
        return entry.first != socketId && entry.second->CanReconnect();
    });
}

AnalyticData* GameAnalyticsData::GetAnalyticData(SocketId socketId) {
    const auto found = mAnalyticData.find(socketId);
    // Points into the map. It stays valid while other tables come and go, but not after this
    // table's entry is removed.
    return found == mAnalyticData.end() ? nullptr : &found->second;
}

}  // namespace KestwoldGames::Rura
