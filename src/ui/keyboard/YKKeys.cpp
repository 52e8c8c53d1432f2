#include "ui/keyboard/YKKeys.h"

#include "foundation/text/Strings.h"
#include "ui/keyboard/YKInputField.h"
#include "ui/keyboard/YKKeyboard.h"

namespace QuivaneGames::Keyboard {

void KeyBase::Describe(engine::Type<KeyBase>& type) {
    type.Extends<HoldableKey>().Method("AfterKeyPress", &KeyBase::AfterKeyPress);
}

void KeyBase::OnClicked() {
    HoldableKey::OnClicked();
    ReactivateInputField(YKKeyboard::mlastSelected);
    CallAfter("AfterKeyPress", 0.01F);
}

void KeyBase::ReactivateInputField(const engine::Ref<YKInputField>& field) {
    if (field) {
        field->Activate();
        StartRoutine(MoveCaretAtEndOfFrame(field));
    }
}

void KeyBase::OnStart() {
    Reset();
    mSubscriptions.Add(mSigOnShowKeyboard, {this, &KeyBase::Reset});
    mSubscriptions.Add(mSigOnShiftKeyPress, {this, &KeyBase::ToggleShiftEvent});
}

void KeyBase::OnDestroy() {
    mSubscriptions.Clear();
    HoldableKey::OnDestroy();
}

void KeyBase::Send(const engine::KeyEvent& event) {
    if (YKKeyboard::mlastSelected) {
        YKKeyboard::mlastSelected->ProcessKey(event);
    }
}

engine::Routine KeyBase::MoveCaretAtEndOfFrame(engine::Ref<YKInputField> field) {
    co_await engine::EndOfFrame();
    if (field && engine::Focus::Selected() == field->Owner()) {
        field->MoveCaretToEnd();
    }
}

void Key::ToggleShiftEvent(bool capitals) {
    KeyBase::ToggleShiftEvent(capitals);
    mChildText = text();
    SetRawText(capitals ? Strings::ToUpper(mChildText) : Strings::ToLower(mChildText));
}

void MagicCharKey::ProcessKeypressEvent() {
    if (Strings::ToCodePoints(mChildText).size() > 1) {
        engine::Log::Error("Ignoring spurious multi-character key value: " + mChildText);
    } else {
        Send(ParseKey(mChildText, mCapitalized));
    }
}

void MagicCharKey::OnStart() {
    KeyBase::OnStart();
    mChildText = text();
}

}  // namespace QuivaneGames::Keyboard
