#pragma once

#include "ioc/Subscriptions.h"
#include "ui/keyboard/HoldableKey.h"
#include "ui/keyboard/YKSignals.h"

// The keys of the YK keyboard that type.

namespace QuivaneGames::Keyboard {

class KeyBase : public HoldableKey {
public:
    static void Describe(engine::Type<KeyBase>& type);

    void OnClicked() override;
    /// Activates the field and, at the end of the frame, puts its caret at the end.
    void ReactivateInputField(const engine::Ref<YKInputField>& field);
    void AfterKeyPress() { DispatchIfBound(mSigOnKeyPress); }

    virtual void ToggleShiftEvent(bool capitals) { mCapitalized = capitals; }
    /// The first letter after the keyboard has opened is a capital.
    virtual void Reset() { ToggleShiftEvent(true); }
    virtual void ProcessKeypressEvent() {}

protected:
    void OnStart() override;
    void OnDestroy() override;
    void Strike() final { ProcessKeypressEvent(); }

    /// Into the current field, if there is one.
    static void Send(const engine::KeyEvent& event);

    bool mCapitalized = false;
    std::string mChildText;

private:
    engine::Routine MoveCaretAtEndOfFrame(engine::Ref<YKInputField> field);

    InjectSignal<SigOnShiftKeyPress> mSigOnShiftKeyPress{this};
    InjectSignal<SigOnShowKeyboard> mSigOnShowKeyboard{this};
    InjectSignal<SigOnKeyPress> mSigOnKeyPress{this};
    Subscriptions mSubscriptions;
};

/// Types its label, which follows Shift.
class Key : public KeyBase {
public:
    void ToggleShiftEvent(bool capitals) override;
    void ProcessKeypressEvent() override { Send(ParseKey(mChildText, mCapitalized)); }
};

/// Types the one sign of its label.
class MagicCharKey : public KeyBase {
public:
    void ProcessKeypressEvent() override;

protected:
    void OnStart() override;
};

/// Stands for the key that its object is named after, such as "backspace".
class SpecialKey : public KeyBase {
public:
    void ProcessKeypressEvent() override { Send(ParseKey(Name())); }
};

}  // namespace QuivaneGames::Keyboard
