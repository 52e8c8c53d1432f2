#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ioc/QVModel.h"
#include "rura/model/GameData.h"
#include "rura/model/HostData.h"

namespace KestwoldGames::Rura {

/// The game's shared state: the host's start data, and every table the player sits at.
class GameDataModel : public QVModel {
public:
    GameDataModel();

    /// Seconds of one hop of a token.
    float ruramanMoveTime = 0.15F;
    /// Seconds of the start countdown, which comes before the match time.
    float countDownTime = 6.3F;
    bool isPlayerTurn = true;
    /// Both are cleared on the way back to the lobby, while screens may still be showing. Those read them
    /// through `pStartData` and `IsLocalPlayer`. `gameStartData` is the host's last start, whichever table
    /// that opened: a table reads its own through `pStartData(socketId)`.
    std::optional<InitData> initData;
    /// An Init for another user that came while the player held a seat: it takes effect once none is held.
    std::optional<InitData> waitingInitData;
    std::optional<GameStartData> gameStartData;
    ServerGameData serverGameData;
    GameAnalyticsData gameAnalyticsData;

    bool IsReady() const { return initData && gameStartData; }
    /// The host's last "GameStart", or its defaults when there is none: that of the search that opened last,
    /// which need not be any given table's.
    const GameStartData& pHostsLastStart() const;
    /// The start data that the table was opened with, or `pHostsLastStart()` for one that has none: a later
    /// "GameStart" is another table's, whose rules and looks may differ.
    const GameStartData& pStartData(SocketId socketId) const;
    /// Keeps the present start data as the table's; for a table that replaces another at the server's
    /// request, those of that table, but for a new match.
    void KeepStartData(SocketId socketId, SocketId replaced);
    /// Whether the player has a table that is being searched for or played: one opened and not yet
    /// registered, a search, or a match found, ready or in play.
    bool HoldsASeat() const;
    /// Whether that is the server's id of a table at which the player holds a seat, or of one that the host
    /// has sent the player back to and that has yet to answer.
    bool HoldsASeatAt(std::int64_t tableId) const;
    /// The tables that the player has been at and holds no seat at any more, as one whose results show.
    std::vector<SocketId> TablesLeftBehind() const;
    /// 0 when there is no `initData`.
    PlayerId pLocalPlayerId() const { return initData ? initData->playerId : 0; }
    bool IsLocalPlayer(PlayerId id) const { return initData && initData->playerId == id; }

    bool IsAutoDiceOn() const { return mIsAutoDiceOn; }
    /// Also stores the choice for later runs.
    void SetAutoDiceMode(bool autoMode);

    /// Whether the table is one that the player has not left: opened and not yet answered, or known to the
    /// server's messages.
    bool HasTable(SocketId socketId) const {
        return serverGameData.GetGameData(socketId) || mTableStartData.contains(socketId);
    }
    /// Forgets a table and its analytics.
    void RemoveTable(SocketId socketId);
    void RemoveAllTables();
    void Reset() {}

    static std::string GetCurrencySymbol() { return "₹"; }
    /// The local player's colour at that table.
    HomeBaseType GetHomeBaseType(SocketId socketId) const { return pStartData(socketId).ruramanColor; }
    /// The opponents' colours at that table in seat order. `localPlayerSeatId` is the local seat's number
    /// less one.
    std::vector<HomeBaseType> GetHomeBaseTypeForOpponentsAsPerLocalPlayer(SocketId socketId, int playerCount,
                                                                          int localPlayerSeatId) const;

private:
    bool HoldsASeatAtSocket(SocketId socketId) const;

    bool mIsAutoDiceOn;
    std::map<SocketId, GameStartData> mTableStartData;
};

}  // namespace KestwoldGames::Rura
