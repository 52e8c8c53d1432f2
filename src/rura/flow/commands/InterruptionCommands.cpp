#include "rura/flow/commands/InterruptionCommands.h"

#include <algorithm>

#include "engine/net/WebSocket.h"
#include "foundation/QzDebug.h"
#include "rura/flow/OkayDialog.h"
#include "rura/flow/TableCursor.h"
#include "rura/table/Board.h"
#include "ui/localization/Localization.h"

namespace KestwoldGames::Rura {

void CmdMatchAbandon::Execute() {
    const SocketId socketId = mMatchAbandon->socketId;
    const auto table = mGameDataModel->serverGameData.GetOrAddGameData(socketId);
    // The socket is closed already, so whatever the reason (or none that could be read) the match is over.
    table->gameState = mMatchAbandon->gameState == GameState::MatchNotFound ? GameState::MatchNotFound
                                                                            : GameState::Abandoned;
    const engine::Callback<> leave{this, [this, socketId] { mSigBackToLobby->Dispatch(socketId); }};
    if (table->gameState == GameState::MatchNotFound) {
        mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent,
                                        AnalyticEventName::rura_match_not_found, socketId);
        mSigShowPrimaryToastMessage->Dispatch("match_not_found_message", 3, 0, leave);
    } else {
        const auto box =
            UiDialogBox::ShowKey("match_abandon_message", "match_abandon_header", DialogBoxType::OKAY);
        if (box && table->board) {
            box->GetTransform()->SetParent(table->board->GetTransform());
        }
        WhenOkay(box, leave);
    }
    Command::Execute();
}

void CmdPlayerKicked::Execute() {
    const SocketId socketId = mPlayerKicked->socketId;
    const engine::Callback<> goOn{this, [this, socketId] { mSigProcessNextPacket->Dispatch(socketId); }};
    const auto table = mGameDataModel->serverGameData.GetGameData(socketId);
    if (table && mGameDataModel->IsLocalPlayer(mPlayerKicked->playerId)) {
        // The limit comes with the game's start or its full state; a table that had neither must not say 0.
        const std::string message =
            table->maxMissedTurnCount > 0
                ? Format(Localization::Get("player_kicked_out_dialog"), table->maxMissedTurnCount)
                : Localization::Get("player_kicked_out_dialog_uncounted");
        WhenOkay(UiDialogBox::Show(message, Localization::Get("game_end"), DialogBoxType::OKAY), goOn);
    } else {
        goOn();
    }
    Command::Execute();
}

void CmdGetNewMatchBroadcast::Execute() {
    const auto table = mGameDataModel->serverGameData.GetOrAddGameData(mGetNewMatch->socketId);
    table->gameState = GameState::GetNewMatch;
    mSigDisconnectSocketV2->Dispatch(mGetNewMatch->socketId);
    // Nothing resets this table any more, so a board that it had would stay under the next one.
    if (table->board) {
        engine::Destroy(table->board->Owner());
        mSigShowMatchmakingScreen->Dispatch();
    }
    mSigSetupGameSocket->Dispatch(mGetNewMatch->socketId);
    Command::Execute();
}

void CmdShowNoNetwork::Execute() {
    if (mDialogBox) {
        Release();
        return;
    }
    QZ_LOG(Game, "Showing no network popup Key:no_network_message");
    mOnOnline = *mCallback;
    mDialogBox = UiDialogBox::ShowKey("no_network_message", "disconnected",
                                      *mShowOkayButton ? DialogBoxType::OKAY : DialogBoxType::NONE);
    // The monitor calls a new listener at once; if that says Online, the dialog must be there to be hidden.
    ConnectivityMonitor::RemoveListener({this, &CmdShowNoNetwork::OnConnectivityChanged});
    ConnectivityMonitor::AddListener({this, &CmdShowNoNetwork::OnConnectivityChanged});
}

void CmdShowNoNetwork::OnConnectivityChanged(ConnectivityMonitor::Status status) {
    QZ_LOG(Game, "OnConnectivityChanged {0}", status);
    if (status != ConnectivityMonitor::Status::Online) {
        return;
    }
    QZ_LOG(Game, "Hiding no network popup");
    ConnectivityMonitor::RemoveListener({this, &CmdShowNoNetwork::OnConnectivityChanged});
    if (const auto box = std::exchange(mDialogBox, nullptr)) {
        box->Hide();
    }
    std::exchange(mOnOnline, nullptr)();
    // Only a table without an open line waits for the reconnection's state. One that an attempt made while
    // the device said it was offline has brought back hears nothing more, and would stay behind the cursor.
    const ServerGameData::Tables& tables = mGameDataModel->serverGameData.pTables();
    TableCursor::Show(std::any_of(tables.begin(), tables.end(), [this](const auto& entry) {
        const auto line = mWebSocketModel->mWebsockets.find(entry.first);
        const auto client = line != mWebSocketModel->mWebsockets.end() ? line->second.lock() : nullptr;
        const bool isOpen = client && client->GetState() == engine::WebSocket::State::Open;
        return entry.second->CanReconnect() && !isOpen;
    }));
    Release();
}

}  // namespace KestwoldGames::Rura
