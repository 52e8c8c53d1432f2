#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace QuivaneGames::UI {

class UiInputItem;
class UiItem;

using OnEndEditEvent = engine::Event<engine::Ref<UiInputItem>>;

/// Validates the input field on its object, and keeps a button switched off while that is empty.
class UiInputItem : public engine::Component {
public:
    static void Describe(engine::Type<UiInputItem>& type);

    const std::string& text() const;
    void SetText(const std::string& value);
    bool IsNullOrEmpty() const { return text().empty(); }
    /// A required field has to hold an e-mail address if it is made for one, and otherwise `_MinLength`
    /// characters; `_ErrorText` is shown when it does not.
    bool IsValid();

    /// Gives the field the focus at the end of the frame.
    void SetSelected();
    void SetSelectedIfEmpty();

    void OnTextChanged(const std::string& value);
    void EndEditCallback(const std::string& value);

    bool _IsRequiredField = true;
    engine::Ref<UiItem> _LinkedButton;
    int _MinLength = -1;
    engine::Ref<engine::Text> _ErrorText;
    /// Not raised for an empty text.
    OnEndEditEvent OnEndEdit;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::InputField& Field() const;
    engine::Routine SelectAtEndOfFrame();
    void ShowError(bool show);

    mutable engine::Ref<engine::InputField> mInputField;
};

}  // namespace QuivaneGames::UI
