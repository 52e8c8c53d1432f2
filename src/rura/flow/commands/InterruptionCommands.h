#pragma once

#include "app/ConnectivityMonitor.h"
#include "ioc/Command.h"
#include "net/socket/SocketSignals.h"
#include "net/socket/WebSocketModel.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"

// The commands for what interrupts a match.

namespace QuivaneGames::UI {
class UiDialogBox;
}

namespace KestwoldGames::Rura {

/// Tells the player that the match was abandoned or never found, and leads back to the lobby.
class CmdMatchAbandon : public Command {
public:
    void Execute() override;

private:
    InjectParameter<SM_MatchAbandon> mMatchAbandon{this};
    InjectSignal<SigBackToLobby> mSigBackToLobby{this};
    InjectSignal<SigSendAnalyticEvent> mSigSendAnalyticEvent{this};
    InjectSignal<SigShowPrimaryToastMessage> mSigShowPrimaryToastMessage{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

/// Releases the table's message queue; for the local player, only once they have read why they are out.
class CmdPlayerKicked : public Command {
public:
    void Execute() override;

private:
    InjectParameter<SM_PlayerKicked> mPlayerKicked{this};
    InjectSignal<SigProcessNextPacket> mSigProcessNextPacket{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

/// Gives the table up and opens another for the same start data.
class CmdGetNewMatchBroadcast : public Command {
public:
    void Execute() override;

private:
    InjectParameter<SM_GetNewMatch> mGetNewMatch{this};
    InjectSignal<SigSetupGameSocket> mSigSetupGameSocket{this};
    InjectSignal<SigDisconnectSocketV2> mSigDisconnectSocketV2{this};
    InjectSignal<SigShowMatchmakingScreen> mSigShowMatchmakingScreen{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

/// Keeps one dialog up until the device is online again. The socket manager then reconnects by itself.
class CmdShowNoNetwork : public Command {
public:
    void Execute() override;

private:
    void OnConnectivityChanged(ConnectivityMonitor::Status status);

    static inline engine::Ref<UiDialogBox> mDialogBox;
    /// The callback of the dispatch that showed the dialog.
    engine::Callback<> mOnOnline;

    InjectParameter<bool> mShowOkayButton{this};
    InjectParameter<engine::Callback<>> mCallback{this};
    InjectModel<GameDataModel> mGameDataModel{this};
    InjectModel<QuivaneGames::Socket::WebSocketModel> mWebSocketModel{this};
};

}  // namespace KestwoldGames::Rura
