#pragma once

#include "ioc/Command.h"
#include "net/socket/SocketSignals.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "ui/overlays/ToastSignals.h"

namespace QuivaneGames::UI {
class UiDialogBox;
}

namespace KestwoldGames::Rura {

/// Answers a server error: with a request for the full state where play can go on, otherwise with the way
/// back to the lobby. It always releases the table's message queue.
class CmdHandlePacketError : public Command {
public:
    void Execute() override;

private:
    void Handle(SocketId socketId, const PacketError& error);
    void ToastAndResync(SocketId socketId, const std::string& key);
    void StopDice(SocketId socketId);
    void ShowServerError(SocketId socketId);

    /// The table whose dialog was shown last; errors queued behind the first must not stack up more.
    SocketId mFailedSocketId = 0;
    engine::Ref<UiDialogBox> mDialogBox;

    InjectParameter<SM_PacketBase> packet{this};
    InjectSignal<SigShowToast> mSigShowToast{this};
    InjectSignal<SigBackToLobby> mSigBackToLobby{this};
    InjectSignal<SigCatchUp> mSigCatchUp{this};
    InjectSignal<SigDisconnectSocketV2> mSigDisconnectSocketV2{this};
    InjectSignal<SigProcessNextPacket> mSigProcessNextPacket{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
