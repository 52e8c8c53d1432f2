/*
 * Ties the scene's lifetime to the host and the log: creation hooks the log, clears the loading
 * screen and then dispatches two ready messages, while logged exceptions become upload signals
 * until destruction.
 */
#include "rura/flow/GameManager.h"

#include "content/ResourceManager.h"
#include "foundation/QzDebug.h"
#include "net/host/FlutterMessageType.h"

namespace KestwoldGames::Rura {

void GameManager::Describe(engine::Type<GameManager>& type) {
    type.Extends<BaseBehaviour>().Field("_BackgroundMusic", &GameManager::_BackgroundMusic);
}

void GameManager::OnCreate() {
    BaseBehaviour::OnCreate();
    // Hooked up before the host hears anything, so that an exception raised by its answer is
    // uploaded too.
    engine::Log::AddListener({this, &GameManager::OnLogMessage});
    QzDebug::AddMask(QzDebug::Mask::Networking);
    QzDebug::AddMask(QzDebug::Mask::Game);
    ResourceManager::DestroyLoadingScreen();
    engine::Log::Info("Game Manager : QuelixReady");
    mSigSendMessageToFlutter->Dispatch({FlutterMessageType::QuelixReady});
    mSigSendMessageToFlutter->Dispatch({FlutterMessageType::MinigameReady});
}

void GameManager::OnDestroy() {
    // Names the same object and method as in OnCreate; left in place, the listener would outlive
    // this object.
    engine::Log::RemoveListener({this, &GameManager::OnLogMessage});
    BaseBehaviour::OnDestroy();
}

void GameManager::OnLogMessage(const engine::LogEntry& entry) {
    if (entry.kind == engine::LogKind::Exception) {
        mSigUploadDeviceLogs->Dispatch({}, entry.ProblemKey(), nullptr);
    }
}

}  // namespace KestwoldGames::Rura
