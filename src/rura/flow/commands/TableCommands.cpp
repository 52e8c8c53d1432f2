#include "rura/flow/commands/TableCommands.h"

#include "content/ResourceManager.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "net/host/FlutterMessageType.h"
#include "rura/table/Board.h"
#include "ui/core/UiItem.h"

namespace KestwoldGames::Rura {

void CmdLoadGameAssets::Execute() {
    const auto table = mGameDataModel->serverGameData.GetGameData(*mSocketId);
    if (!table || table->board || table->gameState != GameState::InGame) {
        Release();
        return;
    }
    ResourceManager::Load(mGameDataModel->pStartData(*mSocketId).styleName + "/PfUiBoard",
                          {this, &CmdLoadGameAssets::OnLoaded}, ResourceType::Object, *mSocketId);
}

void CmdLoadGameAssets::OnLoaded(ResourceEvent event, const std::string& path, const ResourceObject& loaded,
                                 const std::any& socketId) {
    if (event == ResourceEvent::PROGRESS) {
        return;
    }
    if (event == ResourceEvent::ERROR) {
        QzDebug::LogError(path);
    } else if (mGameDataModel->IsReady()) {
        // Without start data the player has gone meanwhile, and nothing would ever remove the board.
        engine::Guarded([&] { AddBoard(std::any_cast<SocketId>(socketId), loaded); });
    }
    Release();
}

void CmdLoadGameAssets::AddBoard(SocketId socketId, const ResourceObject& loaded) {
    mGameDataModel->gameAnalyticsData.AddAnalyticGameData(socketId);
    const auto board = Utilities::Instantiate<Board>(loaded.object, "PfUiBoard", nullptr);
    mGameDataModel->serverGameData.GetOrAddGameData(socketId)->board = board;
    board->Init(socketId);
}

void CmdRegFullGameState::Execute() {
    mSigSendSocketMessage->Dispatch(*mSocketId, ExtensionMethods::ToJson(CM_FullGameState()));
    Command::Execute();
}

void CmdSetPlayerAvatar::Execute() {
    // Copies: this instance serves the next avatar while this one is still loading.
    const auto onLoaded = [avatarId = *mAvatarId, callback = *mCallback](bool loaded, const auto&,
                                                                         const auto&) {
        if (!loaded) {
            QzDebug::LogError(Format("Failed to load avatar {0}", avatarId));
        }
        callback(loaded);
    };
    if (*mUiItem && mGameDataModel->initData) {
        mUiItem->SetTexture(Format("{0}{1}.png", mGameDataModel->initData->avatarUrl, *mAvatarId),
                            {this, onLoaded}, false);
    }
    Command::Execute();
}

void CmdResetGame::Execute() {
    // A table may be left two ways at once, as a search that a trip away cannot rejoin and that the server
    // did not match: the second finds it gone, and must neither close the lines of the tables that the
    // player is at now nor tell the host again.
    if (!mGameDataModel->HasTable(*mSocketId)) {
        Abort();
        return;
    }
    mSigResetGame->Dispatch(*mSocketId);
    Command::Execute();
}

void CmdBackToLobby::Execute() {
    mGameDataModel->RemoveTable(*mSocketId);
    if (mGameDataModel->serverGameData.CanBackToFlutterLobby(*mSocketId)) {
        mGameDataModel->initData.reset();
        mGameDataModel->gameStartData.reset();
        mSigSendMessageToFlutter->Dispatch({FlutterMessageType::GameEnd});
    }
    Command::Execute();
}

}  // namespace KestwoldGames::Rura
