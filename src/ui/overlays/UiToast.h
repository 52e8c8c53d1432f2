#pragma once

#include "ui/core/UiBase.h"
#include "ui/overlays/ToastSignals.h"

namespace QuivaneGames::UI {

/// Shows the message of each `SigShowToast` for a moment. A new one replaces the one on show.
class UiToast : public UiBase {
public:
    static void Describe(engine::Type<UiToast>& type);

    float GetHoldTime(ToastLength length) const;
    void Hide() override;

    float _HoldTime = 3;
    float _Short = 2;
    float _Medium = 3;
    float _Long = 5;
    engine::Ref<UiItem> _Text;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnShowToast(const std::string& message, bool localize, ToastLength length);

    float mElapsedTime = 0;
    InjectSignal<SigShowToast> mSigShowToast{this};
    InjectSignal<SigHideToast> mSigHideToast{this};
};

}  // namespace QuivaneGames::UI
