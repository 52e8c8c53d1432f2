#pragma once

#include "engine/controls/InputField.h"
#include "ui/core/UiItem.h"
#include "ui/keyboard/YKSignals.h"

namespace QuivaneGames::Keyboard {

/// An input field that asks for the YK keyboard when it is selected. The UiYKInputFieldItem on its object
/// supplies its settings and signals.
class YKInputField : public engine::InputField {
public:
    static void Describe(engine::Type<YKInputField>& type);

    /// The keyboard has turned to this field. Half a second later it checks for an overlap.
    void OnFocusthisField() { CallAfter("CheckifOverlap", 0.5F); }
    void OnFocusRemoveFromthisField() { OnFocusRemove.Invoke(); }
    void CheckifOverlap();
    void OnSelect() override;

    engine::Ref<SigShowKeyboard> pSigShowKeyboard;
    engine::Ref<SigHideKeyboard> pSigHideKeyboard;
    bool UseDeviceKeyboard = false;
    /// The keyboard covers the field, which its screen should move.
    engine::Event<> OnYKInputFieldOverlapped;
    engine::Event<> OnFocusRemove;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    KeyboardType mkeyboardType = KeyboardType::Standard;
    engine::Alignment mkeyboardpos = engine::Alignment::LowerCenter;
};

/// The widget beside a YKInputField.
class UiYKInputFieldItem : public UiItem {
public:
    static void Describe(engine::Type<UiYKInputFieldItem>& type);

    KeyboardType _keyboardType = KeyboardType::Standard;
    engine::Alignment _keyboardpos = engine::Alignment::LowerCenter;
    bool UseDeviceKeyboardField = false;

protected:
    void OnStart() override;

private:
    InjectSignal<SigHideKeyboard> mSigHideKeyboard{this};
    InjectSignal<SigShowKeyboard> mSigShowKeyboard{this};
    engine::Ref<YKInputField> mYKInputField;
};

}  // namespace QuivaneGames::Keyboard
