/*
 * Creates the shared object on first demand and keeps it across scene changes. RunCoroutine, Stop
 * and StopAll all ask HasInstance first, which goes through pInstance, so even a call to stop
 * something can create the object.
 */
#include "content/scenes/UtBehaviour.h"

#include "engine/scene/Scene.h"

namespace QuivaneGames {

engine::Ref<UtBehaviour> UtBehaviour::Init() {
    if (!mInstance) {
        mInstance = engine::SceneObject::Make("UtBehaviour")->AddComponent<UtBehaviour>();
        engine::Scene::KeepAcrossScenes(mInstance->Owner());
    }
    return mInstance;
}

engine::Ref<UtBehaviour> UtBehaviour::pInstance() {
    return mInstance ? mInstance : Init();
}

bool UtBehaviour::HasInstance() {
    if (!pInstance()) {
        engine::Log::Error("UtBehaviour not initialized.");
    }
    return static_cast<bool>(mInstance);
}

engine::RoutineHandle UtBehaviour::RunCoroutine(engine::Routine routine) {
    return HasInstance() ? mInstance->StartRoutine(std::move(routine)) : nullptr;
}

void UtBehaviour::Stop(const engine::RoutineHandle& routine) {
    if (HasInstance()) {
        routine.Stop();
    }
}

void UtBehaviour::StopAll() {
    if (HasInstance()) {
        mInstance->StopAllRoutines();
    }
}

void UtBehaviour::OnQuit() {
    // The delegate is emptied before its handlers run, so a second quit does not run them again.
    std::exchange(OnAppQuit, nullptr)();
}

void UtBehaviour::OnPause(bool paused) {
    OnAppPauseEvent(paused);
}

}  // namespace QuivaneGames
