#include "rura/flow/RuraSocketManager.h"

#include "engine/net/Url.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/time/DateTimeExtensions.h"
#include "net/host/FlutterMessageType.h"
#include "rura/flow/OkayDialog.h"
#include "rura/flow/TableCursor.h"
#include "ui/localization/Localization.h"

namespace KestwoldGames::Rura {

void RuraSocketManager::OnCreate() {
    SocketManagerBase::OnCreate();
    mSigSetupGameSocket->AddListener({this, &RuraSocketManager::SetupGameSocket});
    mSigResetGame->AddListener({this, &RuraSocketManager::OnResetGame});
}

void RuraSocketManager::OnDestroy() {
    mSigSetupGameSocket->RemoveListener({this, &RuraSocketManager::SetupGameSocket});
    mSigResetGame->RemoveListener({this, &RuraSocketManager::OnResetGame});
    SocketManagerBase::OnDestroy();
}

void RuraSocketManager::SetupGameSocket(SocketId replaced) {
    _WebSocketUrl = mGameDataModel->initData.value().WebSocketURL;
    AddHeaders();
    const SocketId id = mSocketId++;
    mGameDataModel->KeepStartData(id, replaced);
    const GameStartData& start = mGameDataModel->pStartData(id);
    const std::string& url = mLiveSockets[id] = GetConnectionUrl(start, start.tableId);
    mSigConnectSocketV2->Dispatch(url, id, mHeaders);
    ConnectSocket();
    ForgetReplacedTables();
}

void RuraSocketManager::ForgetReplacedTables() {
    // The server has closed them for good; kept, they would later be all that a reconnection finds.
    for (const auto& [socketId, url] : Sockets(mLiveSockets)) {
        if (mGameDataModel->serverGameData.GetGameState(socketId) == GameState::GetNewMatch) {
            mLiveSockets.erase(socketId);
            mGameDataModel->RemoveTable(socketId);
        }
    }
}

std::string RuraSocketManager::GetConnectionUrl() {
    return GetConnectionUrl(mGameDataModel->pHostsLastStart(), mGameDataModel->pHostsLastStart().tableId);
}

std::string RuraSocketManager::GetConnectionUrl(const GameStartData& start, std::int64_t matchId) const {
    const InitData user = mGameDataModel->initData.value_or(InitData());
    std::string url = Format("{0}?&template_id={1}", _WebSocketUrl, start.templateId);
    url += Format("&channel_id={0}", user.channelId);
    url += "&lat=" + engine::Url::Escape(user.lat) + "&lng=" + engine::Url::Escape(user.lng);
    return matchId > 0 ? url + Format("&table_id={0}", matchId) : url;
}

void RuraSocketManager::AddHeaders() {
    SocketManagerBase::AddHeaders();
    mHeaders["cookie"] = mGameDataModel->initData.value().cookie;
}

void RuraSocketManager::Reconnect() {
    LogTables();
    if (!mGameDataModel->IsReady()) {
        return;
    }
    if (mLiveSockets.empty()) {
        // Every table was closed on purpose, as "Play again" does before the host sends the next one: nothing
        // was lost, and there is nothing to come back to.
        QZ_LOG(Networking, "OnReconnect: no table open, waiting for the next one");
        return;
    }
    for (const auto& [socketId, url] : Sockets(mLiveSockets)) {
        Rejoin(socketId);
    }
}

void RuraSocketManager::Reconnect(SocketId socketId) {
    // An attempt is never cancelled, so it may be for a table that the player has closed since.
    if (mGameDataModel->IsReady() && mLiveSockets.contains(socketId)) {
        Rejoin(socketId);
    }
}

void RuraSocketManager::Rejoin(SocketId socketId) {
    // An attempt scheduled before the socket came back by other means. The transport would ignore it, but the
    // reader would drop what waits and look for a rejoin's state that never comes.
    if (HasConnection(socketId)) {
        QZ_LOG(Networking, "OnReconnect({0}): already connected or connecting", socketId);
        return;
    }
    if (const auto table = mGameDataModel->serverGameData.GetGameData(socketId)) {
        QZ_LOG(Networking, "OnReconnect({0})::{1}: activeGameTable: {2}", socketId,
               DateTimeExtensions::DebugTimeStamp(), ExtensionMethods::ToJson(*table));
        OnRejoinTable(*table);
    } else {
        ReconnectUnregistered(socketId);
    }
}

bool RuraSocketManager::HasConnection(SocketId socketId) const {
    const auto found = mWebSocketModel->mWebsockets.find(socketId);
    return found != mWebSocketModel->mWebsockets.end() && !found->second.expired();
}

void RuraSocketManager::LogTables() const {
    std::string matchIds;
    for (const auto& [socketId, table] : mGameDataModel->serverGameData.pTables()) {
        QZ_LOG(Networking, "OnReconnect:Game Data :{0} : {1} : {2}", socketId, table->gameId,
               ExtensionMethods::ToJson(*table));
        matchIds += Concat(matchIds.empty() ? "" : ", ", table->MatchId());
    }
    QZ_LOG(Networking, "OnReconnect:totalActiveTables Count : {0} matchIds : {1}",
           mGameDataModel->serverGameData.pTotalActiveTables(), matchIds);
}

void RuraSocketManager::OnRejoinTable(const GameData& table) {
    const SocketId id = mGameDataModel->serverGameData.GetSocketId(table);
    if (table.CanRejoin()) {
        QZ_LOG(Networking, "Reconnecting... match ID:{0} {1}", table.matchId, id);
        AddHeaders();
        QZ_LOG(Networking, Concat(DateTimeExtensions::DebugTimeStamp(),
                                  " OnRejoinTable(Game Data: ", ExtensionMethods::ToJson(table), ")"));
        mSigConnectSocketV2->Dispatch(GetConnectionUrl(mGameDataModel->pStartData(id), table.matchId), id,
                                      mHeaders);
    } else if (table.gameState == GameState::InMatchMaking) {
        ShowToastOnInMatchMakingDisconnect(id);
    }
}

void RuraSocketManager::ReconnectUnregistered(SocketId socketId) {
    QZ_LOG(Networking, "Reconnecting... socket {0}, not registered yet", socketId);
    AddHeaders();
    mSigConnectSocketV2->Dispatch(mLiveSockets.at(socketId), socketId, mHeaders);
}

void RuraSocketManager::ShowToastOnInMatchMakingDisconnect(SocketId socketId) {
    const auto leave = [this, socketId] {
        // The background and the network can each have asked for this toast.
        if (mLiveSockets.contains(socketId)) {
            mSigBackToLobby->Dispatch(socketId);
        }
    };
    mSigShowPrimaryToastMessage->Dispatch("player_disconnect_in_match_making_min_max_or_network", 3, 0,
                                          {this, leave});
}

void RuraSocketManager::OnInternetNotAvailable() {
    SocketManagerBase::OnInternetNotAvailable();
    TableCursor::Show(false);
    mSigShowNoNetwork->Dispatch(false, nullptr);
}

void RuraSocketManager::ExceedMaxRetryOnSocketDisconnection() {
    SocketManagerBase::ExceedMaxRetryOnSocketDisconnection();
    if (!mGameDataModel->IsReady()) {
        return;
    }
    DisconnectSocket();
    TableCursor::Show(false);
    // The host keeps the module for its next game, which must not find these tables still on the screen. They
    // go now: the host may start that game before the player has read the dialog, and a reset then would
    // close its socket and end its search.
    for (const auto& [socketId, url] : std::exchange(mLiveSockets, {})) {
        mSigResetGame->Dispatch(socketId);
    }
    mGameDataModel->initData.reset();
    mGameDataModel->gameStartData.reset();
    mGameDataModel->RemoveAllTables();
    const auto box = UiDialogBox::Show(Localization::Get("retry_connect_count_exhaust"),
                                       DialogBoxHeaderType::ERROR, DialogBoxType::OKAY);
    WhenOkay(box, {this, &RuraSocketManager::LeaveGame});
}

void RuraSocketManager::LeaveGame() {
    // Once the host has started another game, the player is at that table and the host must not be told that
    // the game has ended.
    if (!mGameDataModel->IsReady()) {
        mSigSendMessageToFlutter->Dispatch({FlutterMessageType::GameEnd});
    }
}

void RuraSocketManager::OnResetGame(SocketId socketId) {
    mLiveSockets.erase(socketId);
    DisconnectSocket();
    TableCursor::Show(false);
    // That closed the other tables' sockets too, and their players would miss their turns.
    for (const auto& [other, url] : Sockets(mLiveSockets)) {
        const auto table = mGameDataModel->serverGameData.GetGameData(other);
        // A search that may have been matched is given up here as any search is: the player is on the way
        // to the lobby or to another table.
        if (table && table->CanReconnect() && mGameDataModel->IsReady()) {
            OnRejoinTable(*table);
        } else if (!table || table->gameState == GameState::InMatchMaking) {
            // A search, or one yet to register, cannot be rejoined. Left in the model, it would later send
            // the host a second "GameEnd"; left live, a return from the background would start it again.
            mLiveSockets.erase(other);
            mGameDataModel->RemoveTable(other);
        }
    }
}

}  // namespace KestwoldGames::Rura
