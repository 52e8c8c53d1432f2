/*
 * Wraps an input field with validation, an error text and a button that follows whether there is
 * any text. OnCreate subscribes to the field's events and brings button and error text into their
 * first state; OnDestroy takes the subscriptions back. All access to the field's text goes through
 * Field, which looks the control up on first use, so the text can be read and set before the wake.
 */
#include "ui/widgets/UiInputItem.h"

#include "engine/controls/InputField.h"
#include "engine/text/Text.h"
#include "foundation/text/StringExtensions.h"
#include "foundation/text/Strings.h"
#include "ui/core/UiItem.h"

namespace QuivaneGames::UI {

void UiInputItem::Describe(engine::Type<UiInputItem>& type) {
    type.Extends<engine::Component>()
        .Field("_IsRequiredField", &UiInputItem::_IsRequiredField)
        .Field("_LinkedButton", &UiInputItem::_LinkedButton)
        .Field("_MinLength", &UiInputItem::_MinLength)
        .Field("_ErrorText", &UiInputItem::_ErrorText)
        .Field("OnEndEdit", &UiInputItem::OnEndEdit)
        .Method("SetSelected", &UiInputItem::SetSelected)
        .Method("SetSelectedIfEmpty", &UiInputItem::SetSelectedIfEmpty);
}

const std::string& UiInputItem::text() const {
    return Field().GetText();
}

void UiInputItem::SetText(const std::string& value) {
    Field().SetText(value);
    // Called directly, so the button is also right before OnCreate has subscribed to the field.
    OnTextChanged(text());
}

bool UiInputItem::IsValid() {
    if (!_IsRequiredField) {
        return true;
    }
    const bool isEmail = Field().Content() == engine::InputContent::Email;
    // An empty text fails whatever `_MinLength` is. With a minimum of 3, "ab" fails and "abc"
    // passes; at the default of -1 one character is enough. The minimum does not apply to an
    // e-mail field.
    const bool valid = !IsNullOrEmpty() &&
                       (isEmail ? StringExtensions::IsEmail(text()) : Strings::Length(text()) >= _MinLength);
    ShowError(!valid);
    return valid;
}

void UiInputItem::SetSelected() {
    StartRoutine(SelectAtEndOfFrame());
}

void UiInputItem::SetSelectedIfEmpty() {
    if (IsNullOrEmpty()) {
        SetSelected();
    }
}

void UiInputItem::OnTextChanged(const std::string& value) {
    if (_LinkedButton) {
        _LinkedButton->SetInteractive(!value.empty());
    }
}

void UiInputItem::EndEditCallback(const std::string& /*value*/) {
    if (!IsNullOrEmpty()) {
        OnEndEdit.Invoke(this);
    }
}

void UiInputItem::OnCreate() {
    Field().ValueChanged().Add({this, &UiInputItem::OnTextChanged});
    Field().EditEnded().Add({this, &UiInputItem::EndEditCallback});
    // The event only tells of later changes, so the button's first state is set from the text that
    // is already there.
    OnTextChanged(text());
    ShowError(false);
}

void UiInputItem::OnDestroy() {
    // Uses the cached reference and not Field, which would look the control up again and
    // dereference the result.
    if (mInputField) {
        mInputField->ValueChanged().Remove({this, &UiInputItem::OnTextChanged});
        mInputField->EditEnded().Remove({this, &UiInputItem::EndEditCallback});
    }
}

engine::InputField& UiInputItem::Field() const {
    if (!mInputField) {
        // The input field has to sit on the same object, because the result is dereferenced
        // without a check.
        mInputField = GetComponent<engine::InputField>();
    }
    return *mInputField;
}

engine::Routine UiInputItem::SelectAtEndOfFrame() {
    co_await engine::EndOfFrame();
    Field().Activate();
}

void UiInputItem::ShowError(bool show) {
    if (_ErrorText) {
        // Switches the whole object of the text, so whatever else is on it appears and disappears
        // too.
        _ErrorText->Owner()->SetActive(show);
    }
}

}  // namespace QuivaneGames::UI
