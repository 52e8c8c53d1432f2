/*
 * Moves a loading bar forward, either on calls to `SetProgress` or by small steps of its own when
 * no call has come for a while. Both ways meet in `SetProgress`, which restarts the wait and, at
 * 1, reports completion and destroys the screen.
 */
#include "ui/overlays/UiLoadingScreen.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "foundation/QzDebug.h"
#include "ui/overlays/ShowPercent.h"

namespace QuivaneGames::UI {

void UiLoadingScreen::Describe(engine::Type<UiLoadingScreen>& type) {
    type.Extends<UiBase>()
        .Field("_ProgressBar", &UiLoadingScreen::_ProgressBar)
        .Field("_AutoProgressTime", &UiLoadingScreen::_AutoProgressTime)
        .Field("_MaxAutoProgress", &UiLoadingScreen::_MaxAutoProgress)
        .Field("_AutoProgressStep", &UiLoadingScreen::_AutoProgressStep)
        .Field("_NotchDevices", &UiLoadingScreen::_NotchDevices)
        .Field("_NotchDevicesOffset", &UiLoadingScreen::_NotchDevicesOffset)
        .Method("SetProgress", &UiLoadingScreen::SetProgress)
        .Method("DestroySelf", &UiLoadingScreen::DestroySelf)
        .Method("PauseAutoUpdate", &UiLoadingScreen::PauseAutoUpdate);
}

void UiLoadingScreen::OnCreate() {
    UiBase::OnCreate();
    if (_ProgressBar && std::ranges::count(_NotchDevices, engine::Device::Facts().model) > 0) {
        const auto& bar = _ProgressBar->GetTransform();
        bar->SetLocalPosition(bar->LocalPosition() + _NotchDevicesOffset);
    }
    engine::Scene::KeepAcrossScenes(Owner());
}

void UiLoadingScreen::OnUpdate() {
    UiBase::OnUpdate();
    mElapsedTime += engine::Time::Delta();
    // The automatic steps stop at the cap, so they cannot finish the load by themselves while it
    // is below 1. With the defaults, 0.01 each half second, the bar needs about 45 seconds to
    // reach 0.9.
    if (mElapsedTime >= _AutoProgressTime && mProgress < _MaxAutoProgress) {
        SetProgress(std::min(mProgress + _AutoProgressStep, _MaxAutoProgress));
    }
}

void UiLoadingScreen::SetProgress(float progress) {
    // An equal value passes and restarts the wait.
    if (progress < mProgress) {
        return;
    }
    mProgress = std::min(progress, 1.0F);
    mElapsedTime = 0;
    if (_ProgressBar) {
        ShowPercent(*_ProgressBar, mProgress);
    }
    if (mProgress >= 1) {
        // The event is emptied before it is raised, so its listeners run once even if one of them
        // calls `SetProgress(1)` again.
        std::exchange(_OnLoadingComplete, {}).Invoke();
        if (QzDebug::CanLog(QzDebug::Mask::Resources)) {
            engine::Log::Info("Destroying Loading Screen");
        }
        engine::Destroy(GetTransform()->Root()->Owner());
    }
}

// Does not destroy at once but lets the automatic steps run to the end, and faster. With the
// defaults they become 0.25 every 0.125 seconds, so a bar at 0.9 is full after one step.
void UiLoadingScreen::DestroySelf() {
    _MaxAutoProgress = 1;
    _AutoProgressTime *= 0.25F;
    _AutoProgressStep *= 25;
}

}  // namespace QuivaneGames::UI
