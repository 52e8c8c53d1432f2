/*
 * Shows a short message when the show signal comes and hides it when its time is up or the hide
 * signal comes. The component is enabled only while a toast is on show, so `OnUpdate` has no time
 * to count in between. Both listeners last from `OnCreate` to `OnDestroy`.
 */
#include "ui/overlays/UiToast.h"

#include "engine/core/Time.h"
#include "ui/core/UiItem.h"
#include "ui/localization/Localization.h"

namespace QuivaneGames::UI {

void UiToast::Describe(engine::Type<UiToast>& type) {
    type.Extends<UiBase>()
        .Field("_HoldTime", &UiToast::_HoldTime)
        .Field("_Short", &UiToast::_Short)
        .Field("_Medium", &UiToast::_Medium)
        .Field("_Long", &UiToast::_Long)
        .Field("_Text", &UiToast::_Text);
}

void UiToast::OnCreate() {
    UiBase::OnCreate();
    mSigShowToast->AddListener({this, &UiToast::OnShowToast});
    mSigHideToast->AddListener({this, &UiToast::Hide});
    SetEnabled(false);
    OnVisibilityChanged(false);
    RemoveSortingOrder();
}

void UiToast::OnUpdate() {
    UiBase::OnUpdate();
    mElapsedTime += engine::Time::Delta();
    if (mElapsedTime >= _HoldTime) {
        Hide();
    }
}

void UiToast::OnDestroy() {
    UiBase::OnDestroy();
    mSigShowToast->RemoveListener({this, &UiToast::OnShowToast});
    mSigHideToast->RemoveListener({this, &UiToast::Hide});
}

// Every value other than Medium and Short gets the long time.
float UiToast::GetHoldTime(ToastLength length) const {
    return length == ToastLength::Medium ? _Medium : length == ToastLength::Short ? _Short : _Long;
}

void UiToast::Hide() {
    SetEnabled(false);
    UiBase::Hide();
}

void UiToast::OnShowToast(const std::string& message, bool localize, ToastLength length) {
    const std::string shown = localize ? Localization::Get(message) : message;
    // Starting from zero gives a message that replaces another its full time.
    mElapsedTime = 0;
    // Overwrites the configured `_HoldTime`, which therefore counts only until the first toast.
    _HoldTime = GetHoldTime(length);
    SetEnabled(true);
    Show();
    _Text->SetRawText(shown);
    engine::Log::Info(Format("Showing Toast: {0}, length: {1}", shown, length));
}

}  // namespace QuivaneGames::UI
