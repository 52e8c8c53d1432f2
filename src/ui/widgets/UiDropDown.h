#pragma once

#include "engine/controls/Dropdown.h"
#include "ui/core/UiBase.h"

namespace QuivaneGames::UI {

/// Passes the selected option's text.
using DropDownMenuEvent = engine::Event<std::string>;

/// What the dropdown widget and the dropdown screen share. Selecting from code raises `OnSelectionChange`
/// whether or not that is a change, and a change raises it once more.
class DropDownSelection {
public:
    virtual void SetInteractable(bool interactable) { _DropDown->SetInteractable(interactable); }
    virtual bool IsInteractable() const { return _DropDown->IsInteractable(); }
    /// Back to what was selected at wake. If nothing was, the default option is added, once, and shown.
    virtual void ResetToDefault();

    void SetSelected(int index);
    int GetSelectedIndex() const { return _DropDown->Value(); }
    /// Empty when nothing is selected.
    std::string GetSelectedText() const;
    void OnValueChange(int /*index*/) { OnSelectionChange.Invoke(GetSelectedText()); }

    std::string _DefaultText;
    engine::Ref<engine::Sprite> _DefaultSprite;
    /// By default the first one at or below the object.
    engine::Ref<engine::Dropdown> _DropDown;
    DropDownMenuEvent OnSelectionChange;

protected:
    ~DropDownSelection() = default;

    template <class Owner>
    static void DescribeSelection(engine::Type<Owner>& type);

    void Connect(engine::Component& owner);
    /// -1 when no option has exactly that text.
    int IndexOf(const std::string& text) const;
    /// Appends with an index that is not in the list.
    void Insert(engine::DropdownOption option, int index);
    /// `isListed` says that an earlier call has added it.
    virtual void PlaceDefaultOption(const engine::DropdownOption& option, bool isListed) = 0;

private:
    int mDefaultValue = 0;
};

/// A dropdown whose options code can edit. The default option comes first and counts as no selection.
class UiDropDown : public engine::Component, public DropDownSelection {
public:
    static void Describe(engine::Type<UiDropDown>& type);

    using DropDownSelection::SetSelected;
    /// A text that no option has selects nothing.
    void SetSelected(const std::string& text) { SetSelected(IndexOf(text)); }
    int value() const { return GetSelectedIndex(); }
    bool HasSelection() const { return value() > 0; }
    const std::vector<engine::DropdownOption>& options() const { return _DropDown->Options(); }

    /// With `keepSelected` the new option is selected.
    virtual void AddOption(const std::string& optionText, const engine::Ref<engine::Sprite>& sprite = nullptr,
                           bool keepSelected = false, int insertAt = -1);
    virtual void Clear() { _DropDown->SetOptions({}); }

    /// Makes the list high enough for all options.
    bool _FitDropdownToContents = false;

protected:
    void OnCreate() override { Connect(*this); }
    void PlaceDefaultOption(const engine::DropdownOption& option, bool isListed) override;
};

/// A screen with a dropdown. The default option comes last and is only shown, not selected.
class UiDropDownMenu : public UiBase, public DropDownSelection {
public:
    static void Describe(engine::Type<UiDropDownMenu>& type);

    using DropDownSelection::SetSelected;
    void SetSelected(const std::string& text);

protected:
    void OnCreate() override;
    void PlaceDefaultOption(const engine::DropdownOption& option, bool isListed) override;
};

}  // namespace QuivaneGames::UI
