/*
 * Turns the changes and taps of an engine toggle into delayed events and shows the object group
 * that fits its state. A change and a tap take separate paths, each scheduling its own send method
 * by name. After `_InvokeDelay` that method refreshes the groups and raises its event with the
 * state of that moment.
 */
#include "ui/widgets/UiToggleItem.h"

#include "engine/controls/Toggle.h"
#include "ui/core/GuiManager.h"

namespace QuivaneGames::UI {
namespace {

void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (object) {
            object->SetActive(active);
        }
    }
}

}  // namespace

void UiToggleItem::Describe(engine::Type<UiToggleItem>& type) {
    type.Extends<UiItem>()
        .Field("_OnValueChange", &UiToggleItem::_OnValueChange)
        .Field("_OnToggleClick", &UiToggleItem::_OnToggleClick)
        .Field("_OnToggleClick2", &UiToggleItem::_OnToggleClick2)
        .Field("_OnGroup", &UiToggleItem::_OnGroup)
        .Field("_OffGroup", &UiToggleItem::_OffGroup)
        .Method("SendValueChangeEvent", &UiToggleItem::SendValueChangeEvent)
        .Method("SendToggleClickEvent", &UiToggleItem::SendToggleClickEvent);
}

bool UiToggleItem::isOn() const {
    return Control()->IsOn();
}

void UiToggleItem::SetIsOn(bool on) {
    // The flag is up only while SetOn runs, so that OnValueChange, raised from within, can tell a
    // change by code from a tap.
    mSettingFromCode = true;
    Control()->SetOn(on);
    mSettingFromCode = false;
    UpdateState();
}

void UiToggleItem::UpdateState() {
    SetAllActive(_OffGroup, !isOn());
    // The on group comes last, so an object listed in both groups follows this one.
    SetAllActive(_OnGroup, isOn());
}

void UiToggleItem::SetInteractive(bool interactive) {
    if (Control()) {
        Control()->SetInteractable(interactive);
    }
}

bool UiToggleItem::IsInteractive() const {
    return Control() && Control()->IsInteractable();
}

void UiToggleItem::OnPointerClick(const engine::PointerEvent& /*eventData*/) {
    if (IsInteractive()) {
        CallAfter("SendToggleClickEvent", _InvokeDelay);
        PlaySound(_ClickSound);
    }
}

void UiToggleItem::OnValueChange(bool /*on*/) {
    // In a group, the toggle that goes off has just begun the block; the one that goes on still has to
    // report.
    if (GuiManager::TryBlockClicks(_InvokeDelay) || !mSettingFromCode) {
        // TryBlockClicks stands first in the condition so that a tap begins the block too; with
        // the operands swapped, a tap would skip it.
        CallAfter("SendValueChangeEvent", _InvokeDelay);
    }
}

void UiToggleItem::SendValueChangeEvent() {
    UpdateState();
    _OnValueChange.Invoke(isOn());
}

void UiToggleItem::SendToggleClickEvent() {
    UpdateState();
    _OnToggleClick.Invoke(isOn());
    _OnToggleClick2.Invoke(this);
}

void UiToggleItem::OnCreate() {
    UiItem::OnCreate();
    Control()->ValueChanged().Add({this, &UiToggleItem::OnValueChange});
    Control()->SetTapCondition([] { return !GuiManager::pBlockClickEvents(); });
}

const engine::Ref<engine::Toggle>& UiToggleItem::Control() const {
    if (!mToggle) {
        // Looked up on first use, as callers may come before OnCreate. A null result is not kept,
        // so the search repeats.
        mToggle = GetComponent<engine::Toggle>();
    }
    return mToggle;
}

void UiToggleEventInvoker::OnCreate() {
    const auto toggle = GetComponent<engine::Toggle>();
    toggle->ValueChanged().Invoke(toggle->IsOn());
}

}  // namespace QuivaneGames::UI
