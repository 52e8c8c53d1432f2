#pragma once

#include <map>
#include <string>

#include "net/socket/SocketManagerBase.h"
#include "net/socket/WebSocketModel.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"

namespace KestwoldGames::Rura {

/// Opens one socket for each table and decides what follows a lost connection: a table that is matched, ready
/// or in play is rejoined under its old socket id, one still in matchmaking goes back to the lobby, and when
/// nothing can be done a dialog hands the player back to the host.
class RuraSocketManager : public SocketManagerBase {
protected:
    void OnCreate() override;
    void OnDestroy() override;

    std::string GetConnectionUrl() override;
    void AddHeaders() override;
    void Reconnect() override;
    void Reconnect(SocketId socketId) override;
    void OnInternetNotAvailable() override;
    void ExceedMaxRetryOnSocketDisconnection() override;

private:
    using Sockets = std::map<SocketId, std::string>;

    void SetupGameSocket(SocketId replaced);
    void OnResetGame(SocketId socketId);
    /// For a table of that start; a `matchId` above 0 asks for that table.
    std::string GetConnectionUrl(const GameStartData& start, std::int64_t matchId) const;
    void LogTables() const;
    /// The socket's table when it has registered, else what the socket asked for at first.
    void Rejoin(SocketId socketId);
    /// Whether the socket has a connection that is open or on its way.
    bool HasConnection(SocketId socketId) const;
    void OnRejoinTable(const GameData& table);
    /// For a socket that has not registered yet: asks again for what it asked for at first.
    void ReconnectUnregistered(SocketId socketId);
    void ShowToastOnInMatchMakingDisconnect(SocketId socketId);
    void LeaveGame();
    /// Drops the tables that the server has replaced, and their sockets.
    void ForgetReplacedTables();

    /// The id of the next table.
    SocketId mSocketId = 1;
    /// One record for each socket whose table has been neither reset, replaced nor given up: the address it
    /// was opened with. Its table, once registered, is the model's under the same id.
    Sockets mLiveSockets;

    InjectSignal<SigSetupGameSocket> mSigSetupGameSocket{this};
    InjectSignal<SigShowNoNetwork> mSigShowNoNetwork{this};
    InjectSignal<SigResetGame> mSigResetGame{this};
    InjectSignal<SigBackToLobby> mSigBackToLobby{this};
    InjectSignal<SigShowPrimaryToastMessage> mSigShowPrimaryToastMessage{this};
    InjectModel<GameDataModel> mGameDataModel{this};
    InjectModel<QuivaneGames::Socket::WebSocketModel> mWebSocketModel{this};
};

}  // namespace KestwoldGames::Rura
