#pragma once

#include "app/BaseBehaviour.h"

namespace QuivaneGames::UI {

/// A shared layer that swallows taps, made from the template "PfUiInputBlocker" and counted as the loading
/// cursor is.
class UiInputBlocker : public BaseBehaviour {
public:
    static void Describe(engine::Type<UiInputBlocker>& type);

    static void Show(bool inShow);
    /// Blocks for that many seconds from now, replacing the time of an earlier call.
    static void BlockInput(float duration);
    static bool IsVisible() { return mInstance && mInstance->mRefCount > 0; }
    /// Hides the blocker whatever its count.
    void ResetState();

protected:
    // For derived blockers.
    virtual void Init() {}
    virtual void PreInvokeBlockInput(float /*duration*/) {}
    virtual void ShowInputBlocker(bool /*show*/) {}

    void OnUpdate() override;

private:
    static inline engine::Ref<UiInputBlocker> mInstance;

    int mRefCount = 0;
    float mDuration = 0;
    bool mTimerRunning = false;
};

}  // namespace QuivaneGames::UI
