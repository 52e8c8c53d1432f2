#pragma once

#include "content/ResourceTypes.h"
#include "ioc/Command.h"
#include "net/host/FlutterMessage.h"
#include "net/socket/SocketSignals.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"

// The small commands that bring a table in and take it away.

namespace KestwoldGames::Rura {

/// Gives a table in play the board of the start data's style, unless it has one. A board that cannot be
/// loaded is logged, and tried again at the table's next full state.
class CmdLoadGameAssets : public Command {
public:
    void Execute() override;

private:
    void OnLoaded(ResourceEvent event, const std::string& path, const ResourceObject& loaded,
                  const std::any& socketId);
    void AddBoard(SocketId socketId, const ResourceObject& loaded);

    InjectParameter<SocketId> mSocketId{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

/// Asks the server for the table's full state.
class CmdRegFullGameState : public Command {
public:
    void Execute() override;

private:
    InjectParameter<SocketId> mSocketId{this};
    InjectSignal<SigSendSocketMessageV2> mSigSendSocketMessage{this};
};

/// Starts loading an avatar into a widget, and does not wait for it.
class CmdSetPlayerAvatar : public Command {
public:
    void Execute() override;

private:
    InjectParameter<int> mAvatarId{this};
    InjectParameter<engine::Ref<UiItem>> mUiItem{this};
    InjectParameter<engine::Callback<bool>> mCallback{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

class CmdResetGame : public Command {
public:
    void Execute() override;

private:
    InjectParameter<SocketId> mSocketId{this};
    InjectSignal<SigResetGame> mSigResetGame{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

/// Hands the player back to the host, unless another table is matched, ready or in play.
class CmdBackToLobby : public Command {
public:
    void Execute() override;

private:
    InjectParameter<SocketId> mSocketId{this};
    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
