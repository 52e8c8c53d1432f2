#include "ui/keyboard/YKInputField.h"

#include "ui/keyboard/YKKeyboard.h"
#include "ui/layout/RectTransformExtensions.h"

namespace QuivaneGames::Keyboard {

void YKInputField::Describe(engine::Type<YKInputField>& type) {
    type.Extends<engine::InputField>()
        .Field("OnYKInputFieldOverlapped", &YKInputField::OnYKInputFieldOverlapped)
        .Field("OnFocusRemove", &YKInputField::OnFocusRemove)
        .Method("CheckifOverlap", &YKInputField::CheckifOverlap);
}

void YKInputField::CheckifOverlap() {
    const engine::Ref<engine::Transform> keyboard = YKKeyboard::KeyboardRect();
    if (YKKeyboard::mlastSelected == this && keyboard) {
        engine::Log::Info("check overlapping");
        if (RectTransformExtensions::Overlaps(GetTransform(), keyboard)) {
            OnYKInputFieldOverlapped.Invoke();
        }
    }
}

void YKInputField::OnSelect() {
    Options().useDeviceKeyboard = UseDeviceKeyboard;
    InputField::OnSelect();
    const bool isServed = YKKeyboard::_IsKeyboardOpen && YKKeyboard::mlastSelected == this;
    if (!UseDeviceKeyboard && !isServed && pSigShowKeyboard) {
        pSigShowKeyboard->Dispatch(this, mkeyboardType, mkeyboardpos);
    }
}

void YKInputField::OnStart() {
    const UiYKInputFieldItem& item = *GetComponent<UiYKInputFieldItem>();
    mkeyboardType = item._keyboardType;
    mkeyboardpos = item._keyboardpos;
    UseDeviceKeyboard = item.UseDeviceKeyboardField;
}

void YKInputField::OnDestroy() {
    if (YKKeyboard::mlastSelected == this && pSigHideKeyboard) {
        pSigHideKeyboard->Dispatch();
    }
}

void UiYKInputFieldItem::Describe(engine::Type<UiYKInputFieldItem>& type) {
    type.Extends<UiItem>()
        .Field("_keyboardType", &UiYKInputFieldItem::_keyboardType)
        .Field("_keyboardpos", &UiYKInputFieldItem::_keyboardpos)
        .Field("UseDeviceKeyboardField", &UiYKInputFieldItem::UseDeviceKeyboardField);
}

void UiYKInputFieldItem::OnStart() {
    mYKInputField = GetComponent<YKInputField>();
    mYKInputField->pSigShowKeyboard = mSigShowKeyboard.Get();
    mYKInputField->pSigHideKeyboard = mSigHideKeyboard.Get();
}

}  // namespace QuivaneGames::Keyboard
