#include "rura/screens/UiPrimaryToast.h"

#include "engine/core/Log.h"
#include "ui/anim/UiAnim.h"
#include "ui/core/UiItem.h"

namespace KestwoldGames::Rura {

void UiPrimaryToast::Describe(engine::Type<UiPrimaryToast>& type) {
    type.Extends<UiBase>().Field("mMessageBox", &UiPrimaryToast::mMessageBox);
}

void UiPrimaryToast::OnCreate() {
    UiBase::OnCreate();
    mSigShowPrimaryToastMessage->AddListener({this, &UiPrimaryToast::OnShowToastMessage});
    Owner()->SetActive(false);
}

void UiPrimaryToast::OnDestroy() {
    mSigShowPrimaryToastMessage->RemoveListener({this, &UiPrimaryToast::OnShowToastMessage});
    UiBase::OnDestroy();
}

void UiPrimaryToast::OnShowToastMessage(const std::string& key, float duration, float showDelay,
                                        const engine::Callback<>& action) {
    const auto show = [=, this](float /*elapsed*/) { ShowMessage(key, duration, action); };
    mSigTimerRegister->Dispatch({this, show}, showDelay);
}

void UiPrimaryToast::ShowMessage(const std::string& key, float duration, const engine::Callback<>& action) {
    Show();
    mMessageBox->SetLocaleText(key);
    const UiAnimBase* entrance = mMessageBox->pAnimator()->GetAnim(UiAnim::InAnim);
    const auto close = [this, action](float /*elapsed*/) {
        engine::Guarded(action);
        Owner()->SetActive(false);
    };
    mSigTimerRegister->Dispatch({this, close}, duration + (entrance ? entrance->_PositionData._Duration : 0));
}

}  // namespace KestwoldGames::Rura
