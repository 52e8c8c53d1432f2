#pragma once

#include <functional>

#include "app/BaseBehaviour.h"

namespace QuivaneGames::UI {

class UiProgressBar;

/// The shared busy indicator, made from the template "PfUiLoadingCursor" on first use. It shows for as long
/// as any `Show(true)` has not been matched by a `Show(false)`.
class UiLoadingCursor : public BaseBehaviour {
public:
    /// When set, makes the cursor in place of the template.
    static inline std::function<engine::Ref<UiLoadingCursor>()> LoadingFunction;

    static void Describe(engine::Type<UiLoadingCursor>& type);

    static void Show(bool inShow);
    static bool IsActive() { return mInstance && mInstance->mRefCount > 0; }
    /// The cursor that carries the counts; none until the first `Show`, or once it has been destroyed.
    static engine::Ref<UiLoadingCursor> pInstance() { return mInstance; }
    static void ShowProgress(bool show);
    /// From 0 to 1.
    static void SetProgress(float progress);
    static void Destroy();
    /// Hides the cursor whatever its count.
    void ResetState();

    engine::Ref<UiProgressBar> _ProgressBar;

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<UiLoadingCursor> mInstance;

    int mRefCount = 0;
};

}  // namespace QuivaneGames::UI
