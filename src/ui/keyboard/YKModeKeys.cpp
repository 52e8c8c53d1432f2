#include "ui/keyboard/YKModeKeys.h"

#include "engine/canvas/Image.h"
#include "engine/controls/Button.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"

namespace QuivaneGames::Keyboard {

void ModeItem::OnStart() {
    Reset();
    mSubscriptions.Add(mSigOnShowKeyboard, {this, &ModeItem::Reset});
}

void ModeItem::OnDestroy() {
    mSubscriptions.Clear();
    UiItem::OnDestroy();
}

void ShiftKey::Describe(engine::Type<ShiftKey>& type) {
    type.Extends<UiItem>()
        .Field("mShiftSprites", &ShiftKey::mShiftSprites)
        .Field("mText", &ShiftKey::mText)
        .Field("mImage", &ShiftKey::mImage);
}

void ShiftKey::Reset() {
    mclickcount = kOneCapital;
    OnNumKeyPress(false);
}

void ShiftKey::OnKeyClick() {
    if (mIsNumOn) {
        mIsSpecialCharOn = !mIsSpecialCharOn;
        DispatchIfBound(mSigOnSpecialKeyPress, mIsSpecialCharOn);
    } else {
        DispatchIfBound(mSigOnShiftKeyPress, mclickcount != kSmall);
    }
    UpdateUI();
}

void ShiftKey::UpdateUI() {
    mText->SetEnabled(mIsNumOn);
    mText->SetText(mIsSpecialCharOn ? "123" : "#!.");
    mImage->SetEnabled(!mIsNumOn);
    mImage->SetSprite(mShiftSprites.at(mclickcount));
}

void ShiftKey::OnPointerDown(const engine::PointerEvent& /*event*/) {
    engine::Log::Info("OnPointerDown");
    mHoldbuttonTime = engine::Time::UnscaledSeconds();
}

void ShiftKey::OnPointerUp(const engine::PointerEvent& /*event*/) {
    engine::Log::Info("OnPointerUp");
    const bool locks =
        engine::Time::UnscaledSeconds() - mHoldbuttonTime >= longPressTime && mclickcount != kCapsLock;
    engine::Log::Info(locks ? "long press detected" : "click");
    // The letters do not hear of presses in digit mode, so the state has to stay as they know it.
    if (!mIsNumOn) {
        mclickcount = locks ? kCapsLock : (mclickcount + 1) % kStateCount;
    }
    OnKeyClick();
}

void ShiftKey::OnStart() {
    ModeItem::OnStart();
    mSubscriptions.Add(mSigOnNumKeyPress, {this, &ShiftKey::OnNumKeyPress});
    mSubscriptions.Add(mSigOnKeyPress, {this, &ShiftKey::OnKeyPress});
}

void ShiftKey::OnKeyPress() {
    // The Shift key of a hidden panel must not end the caps lock of the open one.
    if (mclickcount == kOneCapital && !mIsNumOn && IsRunning()) {
        mclickcount = kSmall;
        OnKeyClick();
    }
}

void ShiftKey::OnNumKeyPress(bool digits) {
    mIsNumOn = digits;
    mIsSpecialCharOn = false;
    UpdateUI();
}

void NumKey::Press() {
    SetDigits(!isNumOn);
    DispatchIfBound(mSigOnNumKeyPress, isNumOn);
}

void NumKey::OnStart() {
    ModeItem::OnStart();
    _Button->Clicked().Add({this, &NumKey::Press});
}

void NumKey::SetDigits(bool on) {
    isNumOn = on;
    SetRawText(on ? "ABC" : "123");
}

void NumSpecialCharHolder::Describe(engine::Type<NumSpecialCharHolder>& type) {
    type.Extends<UiItem>()
        .Field("AlphabetContainer", &NumSpecialCharHolder::AlphabetContainer)
        .Field("NumContainer", &NumSpecialCharHolder::NumContainer)
        .Field("SpecialCharContainer", &NumSpecialCharHolder::SpecialCharContainer);
}

void NumSpecialCharHolder::OnSpecialCharKeyPress(bool signs) {
    if (SpecialCharContainer) {
        ShowOnly(signs ? SpecialCharContainer : NumContainer);
    }
}

void NumSpecialCharHolder::OnStart() {
    ModeItem::OnStart();
    mSubscriptions.Add(mSigOnNumKeyPress, {this, &NumSpecialCharHolder::OnNumKeyPress});
    mSubscriptions.Add(mSigOnSpecialKeyPress, {this, &NumSpecialCharHolder::OnSpecialCharKeyPress});
}

void NumSpecialCharHolder::ShowOnly(const engine::Ref<engine::SceneObject>& shown) {
    for (const auto& container : {AlphabetContainer, NumContainer, SpecialCharContainer}) {
        if (container) {
            container->SetActive(container == shown);
        }
    }
}

void DoneKey::OnClicked() {
    UiItem::OnClicked();
    DispatchIfBound(mSigHideKeyboard);
}

}  // namespace QuivaneGames::Keyboard
