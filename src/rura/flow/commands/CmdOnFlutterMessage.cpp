#include "rura/flow/commands/CmdOnFlutterMessage.h"

#include "content/ResourceManager.h"
#include "engine/canvas/input/KeyCode.h"
#include "engine/scene/Runtime.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/Utilities.h"
#include "foundation/text/StringExtensions.h"
#include "net/host/FlutterMessageType.h"
#include "net/host/MaskCookies.h"
#include "ui/core/UiBase.h"

namespace KestwoldGames::Rura {

void CmdOnFlutterMessage::Execute() {
    const std::string type = mFlutterMessage->type;
    const std::string data = mFlutterMessage->data.value_or("");
    if (type == FlutterMessageType::IsQuelixReady) {
        mSigSendMessageToFlutter->Dispatch({FlutterMessageType::QuelixReady});
    } else if (type == FlutterMessageType::InitMinigame) {
        mSigSendMessageToFlutter->Dispatch({FlutterMessageType::QuelixReady});
        mSigSendMessageToFlutter->Dispatch({FlutterMessageType::MinigameReady});
    } else if (type == FlutterMessageType::Init) {
        OnInit(data);
    } else if (type == FlutterMessageType::GameStart) {
        OnGameStart(data);
    } else if (type == FlutterMessageType::KeyDown) {
        OnKeyDown(data);
    }
    Command::Execute();
}

void CmdOnFlutterMessage::OnInit(const std::string& data) {
    InitData read = ExtensionMethods::FromJson<InitData>(data);
    ConcealCookie(read.cookie);
    // The tables know the player by the id it joined them with, and its seat would be left to time out. The
    // other user's games start once the player's table is over.
    if (mGameDataModel->initData && mGameDataModel->initData->playerId != read.playerId &&
        mGameDataModel->HoldsASeat()) {
        engine::Log::Error(Format("Init waits: user {0} has a table open, and it names user {1}.",
                                  mGameDataModel->initData->playerId, read.playerId));
        mGameDataModel->waitingInitData = std::move(read);
        return;
    }
    mGameDataModel->waitingInitData.reset();
    Adopt(std::move(read));
}

void CmdOnFlutterMessage::Adopt(InitData read) {
    const InitData& initData = mGameDataModel->initData.emplace(std::move(read));
    mClickstreamDataModel->appVersion = Utilities::GetAppVersionTrimmed(initData.version);
    mClickstreamDataModel->userId = initData.playerId;
}

void CmdOnFlutterMessage::OnGameStart(const std::string& data) {
    engine::Log::Info("GameStartData : " + MaskCookies(data));
    if (mGameDataModel->waitingInitData && !mGameDataModel->HoldsASeat()) {
        Adopt(*std::exchange(mGameDataModel->waitingInitData, std::nullopt));
    }
    if (!mGameDataModel->initData) {
        engine::Log::Error("GameStart is refused: it needs an Init before it.");
        return;
    }
    ResourceManager::DestroyLoadingScreen();
    GameStartData start = ExtensionMethods::FromJson<GameStartData>(data);
    // A second line to that table would replace this one at the server, and the two would go on so by turns,
    // each with its own board.
    if (mGameDataModel->HoldsASeatAt(start.tableId)) {
        engine::Log::Error(
            Format("GameStart is refused: the player is at table {0} already.", start.tableId));
        return;
    }
    mGameDataModel->gameStartData = std::move(start);
    // The player moves on from a table whose match is over, as "Play again" does: its results and its board
    // would cover the next.
    for (const SocketId socketId : mGameDataModel->TablesLeftBehind()) {
        mSigResetGame->Dispatch(socketId);
    }
    // Any id below 1 names no table, and the address opens a new search for it.
    if (mGameDataModel->gameStartData->tableId <= 0) {
        mSigShowMatchmakingScreen->Dispatch();
    }
    mSigSetupGameSocket->Dispatch(0);
}

void CmdOnFlutterMessage::OnKeyDown(const std::string& keyName) {
    if (StringExtensions::ToEnum<engine::KeyCode>(keyName) != engine::KeyCode::Escape) {
        return;
    }
    mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent,
                                    AnalyticEventName::rura_android_back_button_clicked,
                                    mGameDataModel->serverGameData.ActiveGameTableSocketId());
    UiBase::BackButtonPressed = true;
    // Cleared at the start of the next frame by the engine, not by this module's timers: a host that drops
    // the module now must not hand the next one a back action.
    engine::Runtime::Post([] { UiBase::BackButtonPressed = false; });
}

}  // namespace KestwoldGames::Rura
