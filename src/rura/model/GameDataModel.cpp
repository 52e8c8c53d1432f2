/*
 * Ties each socket's start data to the table and counters stored under the same id. The start data
 * decides which sockets count as tables here: the seat checks and TablesLeftBehind walk it and
 * then ask serverGameData for the state.
 */
#include "rura/model/GameDataModel.h"

#include <algorithm>

#include "rura/model/Constants.h"
#include "rura/model/GameUtilities.h"

namespace KestwoldGames::Rura {

GameDataModel::GameDataModel() : mIsAutoDiceOn(GameUtilities::IsAutoDice()) {}

const GameStartData& GameDataModel::pHostsLastStart() const {
    static const GameStartData kDefaults;
    // Either way the caller gets a reference. One to gameStartData ends when that is reset, as on
    // the way back to the lobby.
    return gameStartData ? *gameStartData : kDefaults;
}

const GameStartData& GameDataModel::pStartData(SocketId socketId) const {
    const auto found = mTableStartData.find(socketId);
    return found == mTableStartData.end() ? pHostsLastStart() : found->second;
}

void GameDataModel::KeepStartData(SocketId socketId, SocketId replaced) {
    if (const auto found = mTableStartData.find(replaced); found != mTableStartData.end()) {
        GameStartData start = found->second;
        // The new socket must not pass for the old table: if the old start named table 8,
        // HoldsASeatAt(8) would otherwise match the new entry as well.
        start.tableId = 0;
        mTableStartData[socketId] = std::move(start);
    } else if (gameStartData) {
        mTableStartData[socketId] = *gameStartData;
    }
}

bool GameDataModel::HoldsASeatAtSocket(SocketId socketId) const {
    const GameState state = serverGameData.GetGameState(socketId);
    // A socket with start data but no table yet reads as None and counts as held. Testing None
    // first also keeps the last call from dereferencing a null table.
    return state == GameState::None || state == GameState::InMatchMaking ||
           serverGameData.GetGameData(socketId)->CanReconnect();
}

bool GameDataModel::HoldsASeat() const {
    return std::ranges::any_of(mTableStartData,
                               [this](const auto& entry) { return HoldsASeatAtSocket(entry.first); });
}

bool GameDataModel::HoldsASeatAt(std::int64_t tableId) const {
    // Without the check for a positive id, 0 would match every entry whose start data names no
    // table.
    return tableId > 0 && std::ranges::any_of(mTableStartData, [&](const auto& entry) {
               const auto table = serverGameData.GetGameData(entry.first);
               const bool isThatTable =
                   entry.second.tableId == tableId || (table && table->matchId == tableId);
               return isThatTable && HoldsASeatAtSocket(entry.first);
           });
}

// Returns the ids as a separate list, so a caller can remove those tables without disturbing a
// walk over the map.
std::vector<SocketId> GameDataModel::TablesLeftBehind() const {
    std::vector<SocketId> tables;
    for (const auto& [socketId, start] : mTableStartData) {
        if (!HoldsASeatAtSocket(socketId)) {
            tables.push_back(socketId);
        }
    }
    return tables;
}

void GameDataModel::SetAutoDiceMode(bool autoMode) {
    // The flag is kept in two places, and the constructor reads it back from GameUtilities, so
    // both must change together.
    mIsAutoDiceOn = autoMode;
    GameUtilities::SetIsAutoDice(autoMode);
}

void GameDataModel::RemoveTable(SocketId socketId) {
    serverGameData.RemoveGameData(socketId);
    gameAnalyticsData.RemoveAnalyticData(socketId);
    mTableStartData.erase(socketId);
}

void GameDataModel::RemoveAllTables() {
    // Unlike RemoveTable, this also sets the active socket id back to 0.
    serverGameData = {};
    gameAnalyticsData = {};
    mTableStartData.clear();
}

std::vector<HomeBaseType> GameDataModel::GetHomeBaseTypeForOpponentsAsPerLocalPlayer(
    SocketId socketId, int playerCount, int localPlayerSeatId) const {
    std::vector<HomeBaseType> colors;
    for (const int corner : GameUtilities::GetOpponentCorners(playerCount, localPlayerSeatId)) {
        // Corners are offsets from the local player's own base and wrap around the board: base 3
        // with corner 2 gives (3 + 2) % 4 = 1.
        colors.push_back(
            static_cast<HomeBaseType>((static_cast<int>(GetHomeBaseType(socketId)) + corner) % kSeatCount));
    }
    return colors;
}

}  // namespace KestwoldGames::Rura
