#pragma once

#include "content/LoadingScreen.h"
#include "ui/core/UiBase.h"

namespace QuivaneGames::UI {

class UiProgressBar;

/// Covers a scene load. Its bar creeps forward by itself; when it is full the screen destroys itself.
class UiLoadingScreen : public UiBase, public LoadingScreen {
public:
    static void Describe(engine::Type<UiLoadingScreen>& type);

    /// From 0 to 1. The bar never goes back.
    void SetProgress(float progress);
    void DestroySelf() override;
    void PauseAutoUpdate(bool pause) { SetEnabled(!pause); }

    engine::Ref<UiProgressBar> _ProgressBar;
    /// Seconds between two automatic steps.
    float _AutoProgressTime = 0.5F;
    float _MaxAutoProgress = 0.9F;
    float _AutoProgressStep = 0.01F;
    /// Device models on which the bar is moved by the offset.
    std::vector<std::string> _NotchDevices;
    engine::Vec3 _NotchDevicesOffset{0, 76, 0};

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float mProgress = 0;
    float mElapsedTime = 0;
};

}  // namespace QuivaneGames::UI
