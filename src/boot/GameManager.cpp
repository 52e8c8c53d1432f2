/*
 * Listens to the log from creation to destruction and answers each exception entry with a request
 * to upload the device's logs.
 */
#include "boot/GameManager.h"

#include "engine/animation/Tween.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames {

void GameManager::OnCreate() {
    BaseBehaviour::OnCreate();
    engine::Log::AddListener({this, &GameManager::OnDebugLogCallbackHandler});
}

void GameManager::OnDebugLogCallbackHandler(const engine::LogEntry& entry) {
    if (entry.kind == engine::LogKind::Exception) {
        mSigUploadDeviceLogs->Dispatch({}, entry.ProblemKey(), nullptr);
    }
}

void GameManager::OnLowMemory() {
    QzDebug::LogException("OnLowMemory warning received");
}

void GameManager::OnDestroy() {
    BaseBehaviour::OnDestroy();
    engine::Tween::StopAll();
    // Must name the same receiver and method as in OnCreate, or the log would go on calling a
    // destroyed object.
    engine::Log::RemoveListener({this, &GameManager::OnDebugLogCallbackHandler});
}

}  // namespace QuivaneGames
