/*
 * Keeps a selection on top of an engine dropdown and reports it as text. Connect finds the control
 * at wake, remembers its value as the default, resets to that and only then listens for changes.
 * When nothing was selected, ResetToDefault lets the subclass place a default option: the widget
 * lists it first and selects it, the screen lists it last and leaves the selection alone.
 */
#include "ui/widgets/UiDropDown.h"

#include "engine/assets/Sprite.h"
#include "engine/controls/ScrollView.h"

namespace QuivaneGames::UI {

template <class Owner>
void DropDownSelection::DescribeSelection(engine::Type<Owner>& type) {
    type.Field("_DefaultText", &DropDownSelection::_DefaultText)
        .Field("_DefaultSprite", &DropDownSelection::_DefaultSprite)
        .Field("_DropDown", &DropDownSelection::_DropDown)
        .Field("OnSelectionChange", &DropDownSelection::OnSelectionChange)
        .Method("ResetToDefault", &DropDownSelection::ResetToDefault);
}

void DropDownSelection::ResetToDefault() {
    // -1 means that the dropdown had no selection when Connect read it, so there is no index to go
    // back to.
    if (mDefaultValue != -1) {
        SetSelected(mDefaultValue);
        return;
    }
    const engine::DropdownOption option{_DefaultText, _DefaultSprite};
    // The default option is recognised by its text, so a second reset finds it in the list and
    // does not add it again.
    PlaceDefaultOption(option, IndexOf(_DefaultText) >= 0);
    _DropDown->ShowCaption(option);
}

void DropDownSelection::SetSelected(int index) {
    _DropDown->SetValue(index);
    OnSelectionChange.Invoke(GetSelectedText());
}

std::string DropDownSelection::GetSelectedText() const {
    const int index = GetSelectedIndex();
    // The index can be -1 or lie past the end, for instance after SetSelected with a text that was
    // not found; both give an empty text.
    return index >= 0 && index < std::ssize(_DropDown->Options()) ? _DropDown->Options()[index].text : "";
}

void DropDownSelection::Connect(engine::Component& owner) {
    if (!_DropDown) {
        _DropDown = owner.GetComponentInChildren<engine::Dropdown>();
    }
    // Read before the reset, which may itself change the value.
    mDefaultValue = _DropDown->Value();
    ResetToDefault();
    // Added after the reset, so a value change made by placing the default option at wake does not
    // reach OnValueChange.
    _DropDown->ValueChanged().Add({&owner, [this](int index) { OnValueChange(index); }});
}

int DropDownSelection::IndexOf(const std::string& text) const {
    const auto& options = _DropDown->Options();
    const auto found = std::ranges::find(options, text, &engine::DropdownOption::text);
    return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

void DropDownSelection::Insert(engine::DropdownOption option, int index) {
    std::vector<engine::DropdownOption> options = _DropDown->Options();
    // With three options, index 1 puts the new one second, while 3 and -1 both append it.
    const bool inside = index >= 0 && index < std::ssize(options);
    options.insert(inside ? options.begin() + index : options.end(), std::move(option));
    _DropDown->SetOptions(std::move(options));
}

void UiDropDown::Describe(engine::Type<UiDropDown>& type) {
    type.Extends<engine::Component>().Field("_FitDropdownToContents", &UiDropDown::_FitDropdownToContents);
    DescribeSelection(type);
}

void UiDropDown::AddOption(const std::string& optionText, const engine::Ref<engine::Sprite>& sprite,
                           bool keepSelected, int insertAt) {
    Insert({optionText, sprite}, insertAt);
    if (keepSelected) {
        // Selects by text: if an earlier option has the same text, that one is selected and not
        // the new one.
        SetSelected(optionText);
    }
    if (_FitDropdownToContents) {
        engine::Transform& list = *_DropDown->ListTemplate();
        // The height of the template's content counts as one row: at 30, four options make the
        // list 120 high. This runs after the insertion, so the new option is included.
        const float rowHeight = list.GetComponent<engine::ScrollView>()->Content()->Size().y;
        list.SetSize({list.Size().x, rowHeight * static_cast<float>(options().size())});
    }
}

void UiDropDown::PlaceDefaultOption(const engine::DropdownOption& option, bool isListed) {
    if (!isListed) {
        // Goes to index 0, which HasSelection counts as no selection.
        Insert(option, 0);
    }
    _DropDown->SetValue(IndexOf(option.text));
}

void UiDropDownMenu::Describe(engine::Type<UiDropDownMenu>& type) {
    type.Extends<UiBase>();
    DescribeSelection(type);
}

void UiDropDownMenu::SetSelected(const std::string& text) {
    SetSelected(IndexOf(text));
    OnSelectionChange.Invoke(GetSelectedText());
}

void UiDropDownMenu::OnCreate() {
    UiBase::OnCreate();
    Connect(*this);
}

void UiDropDownMenu::PlaceDefaultOption(const engine::DropdownOption& option, bool isListed) {
    if (!isListed) {
        // Only the list changes here; ResetToDefault puts the option into the caption afterwards.
        Insert(option, -1);
    }
}

}  // namespace QuivaneGames::UI
