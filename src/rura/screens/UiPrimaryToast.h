#pragma once

#include "app/TimerSignals.h"
#include "rura/flow/GameSignals.h"
#include "ui/core/UiBase.h"

namespace KestwoldGames::Rura {

/// A timed notice across the screen that calls its sender back when it closes. Requests are not queued.
class UiPrimaryToast : public UiBase {
public:
    static void Describe(engine::Type<UiPrimaryToast>& type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnShowToastMessage(const std::string& key, float duration, float showDelay,
                            const engine::Callback<>& action);
    void ShowMessage(const std::string& key, float duration, const engine::Callback<>& action);

    /// The position track of its "In" entry lengthens each notice.
    engine::Ref<UiItem> mMessageBox;

    InjectSignal<SigShowPrimaryToastMessage> mSigShowPrimaryToastMessage{this};
    InjectSignal<SigTimerRegister> mSigTimerRegister{this};
};

}  // namespace KestwoldGames::Rura
