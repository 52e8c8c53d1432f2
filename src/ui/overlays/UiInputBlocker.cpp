/*
 * Keeps one blocking layer alive across scenes and shows it while its count is above zero. `Show`
 * makes the layer on demand and moves the count; `BlockInput` adds a timer, which `OnUpdate` runs
 * down and ends with a `Show(false)`.
 */
#include "ui/overlays/UiInputBlocker.h"

#include "engine/core/Time.h"
#include "ui/overlays/ResourceTemplate.h"

namespace QuivaneGames::UI {

void UiInputBlocker::Describe(engine::Type<UiInputBlocker>& type) {
    type.Extends<BaseBehaviour>().Method("ResetState", &UiInputBlocker::ResetState);
}

void UiInputBlocker::Show(bool inShow) {
    if (!mInstance) {
        mInstance = CloneFromResources<UiInputBlocker>("PfUiInputBlocker");
        if (!mInstance) {
            return;
        }
        engine::Scene::KeepAcrossScenes(mInstance->Owner());
        mInstance->Init();
    }
    mInstance->mRefCount = std::max(mInstance->mRefCount + (inShow ? 1 : -1), 0);
    // A timer left over from before would end the next, untimed block.
    mInstance->mTimerRunning = mInstance->mTimerRunning && IsVisible();
    mInstance->Owner()->SetActive(IsVisible());
    mInstance->ShowInputBlocker(inShow);
}

// A count is taken only while the layer is hidden. Two calls in a row from hidden thus leave it at
// 1, and the single `Show(false)` at the end of the timer brings it to 0.
void UiInputBlocker::BlockInput(float duration) {
    if (mInstance) {
        mInstance->PreInvokeBlockInput(duration);
    }
    if (!IsVisible()) {
        Show(true);
    }
    if (mInstance) {
        mInstance->mDuration = duration;
        mInstance->mTimerRunning = true;
    }
}

// `Show(false)` takes the zeroed count to -1, which is raised to 0 again, so the layer goes
// inactive and its timer stops.
void UiInputBlocker::ResetState() {
    mRefCount = 0;
    Show(false);
}

void UiInputBlocker::OnUpdate() {
    if (!mTimerRunning) {
        return;
    }
    mDuration -= engine::Time::Delta();
    if (mDuration <= 0) {
        mTimerRunning = false;
        Show(false);
    }
}

}  // namespace QuivaneGames::UI
