/*
 * Shares one busy cursor among all callers by counting their requests, and makes it on the first
 * `Show`. The optional progress bar is separate from the count and is driven by `ShowProgress` and
 * `SetProgress`, which do nothing while there is no cursor or no bar.
 */
#include "ui/overlays/UiLoadingCursor.h"

#include "foundation/QzDebug.h"
#include "ui/overlays/ResourceTemplate.h"
#include "ui/overlays/ShowPercent.h"

namespace QuivaneGames::UI {

void UiLoadingCursor::Describe(engine::Type<UiLoadingCursor>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_ProgressBar", &UiLoadingCursor::_ProgressBar)
        .Method("ResetState", &UiLoadingCursor::ResetState);
}

void UiLoadingCursor::OnCreate() {
    BaseBehaviour::OnCreate();
    engine::Scene::KeepAcrossScenes(Owner());
}

void UiLoadingCursor::Show(bool inShow) {
    QZ_LOG(Game, "Show loading cursor:{0}", inShow);
    if (!mInstance) {
        mInstance =
            LoadingFunction ? LoadingFunction() : CloneFromResources<UiLoadingCursor>("PfUiLoadingCursor");
        // A new cursor starts with its bar hidden and empty.
        ShowProgress(false);
    }
    if (mInstance) {
        // Two `Show(true)` and one `Show(false)` leave 1, still visible. A surplus `Show(false)`
        // stops at 0, so the next `Show(true)` is not swallowed.
        mInstance->mRefCount = std::max(mInstance->mRefCount + (inShow ? 1 : -1), 0);
        mInstance->Owner()->SetActive(IsActive());
    }
}

void UiLoadingCursor::ShowProgress(bool show) {
    if (mInstance && mInstance->_ProgressBar) {
        mInstance->_ProgressBar->SetVisibility(show);
        SetProgress(0);
    }
}

void UiLoadingCursor::SetProgress(float progress) {
    if (mInstance && mInstance->_ProgressBar) {
        ShowPercent(*mInstance->_ProgressBar, progress);
    }
}

void UiLoadingCursor::Destroy() {
    // Forgotten at once, so that a Show in the same frame does not get the doomed cursor.
    if (const auto cursor = std::exchange(mInstance, nullptr)) {
        engine::Destroy(cursor->Owner());
    }
}

void UiLoadingCursor::ResetState() {
    mRefCount = 0;
    Show(false);
}

}  // namespace QuivaneGames::UI
