/*
 * Switches a control on and off and keeps the toggles of a group in step. Taps and both setters
 * lead to Set, which consults the group, switches the previous choice off and raises the event
 * last. SetGroup keeps the membership that Set relies on.
 */
#include "engine/controls/Toggle.h"

#include "engine/canvas/Graphic.h"

namespace engine {

void Toggle::Describe(Type<Toggle>& type) {
    type.Extends<Control>()
        .Field("isOn", &Toggle::mIsOn)
        .Field("graphic", &Toggle::mGraphic)
        .Field("group", &Toggle::mGroup)
        .Field("onValueChanged", &Toggle::mOnValueChanged)
        .Method("SetOn", &Toggle::SetOn);
}

void Toggle::SetOn(bool on) {
    Set(on, true);
}

void Toggle::SetOnSilently(bool on) {
    Set(on, false);
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
    if (mGroup) {
        std::erase(mGroup->mMembers, Ref(this));
    }
    mGroup = group;
    // Only running toggles are members, so OnEnable and OnDisable pass the unchanged group through
    // here to renew the entry.
    if (mGroup && IsRunning()) {
        // Asked before joining, or a toggle that is on would find itself.
        const bool placeTaken = static_cast<bool>(mGroup->Chosen());
        mGroup->mMembers.emplace_back(this);
        if (placeTaken) {
            SetOn(false);
        }
    }
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
    if (AcceptsInput() && (!mTapCondition || mTapCondition())) {
        SetOn(!mIsOn);
    }
}

void Toggle::OnEnable() {
    Control::OnEnable();
    SetGroup(mGroup);
    Show();
}

void Toggle::OnDisable() {
    Control::OnDisable();
    SetGroup(mGroup);
}

void Toggle::Set(bool on, bool notify) {
    if (on == mIsOn) {
        return;
    }
    const bool grouped = mGroup && IsRunning();
    // Has to be read before mIsOn changes, while it still names the old choice.
    const Ref<Toggle> previous = grouped ? mGroup->Chosen() : nullptr;
    mIsOn = on;
    // Switching off the only choice is undone, without an event.
    if (grouped && !mGroup->mAllowSwitchOff && !mGroup->Chosen()) {
        mIsOn = true;
        return;
    }
    if (on && previous) {
        // This toggle already counts as on, so the group lets the previous one go off. Its event
        // comes before this one's.
        previous->Set(false, notify);
    }
    Show();
    if (notify) {
        mOnValueChanged.Invoke(on);
    }
}

void Toggle::Show() {
    if (mGraphic) {
        mGraphic->SetEnabled(mIsOn);
    }
}

void ToggleGroup::Describe(Type<ToggleGroup>& type) {
    type.Extends<Component>().Field("allowSwitchOff", &ToggleGroup::mAllowSwitchOff);
}

Ref<Toggle> ToggleGroup::Chosen() const {
    const auto found =
        std::ranges::find_if(mMembers, [](const auto& member) { return member && member->IsOn(); });
    return found == mMembers.end() ? nullptr : *found;
}

}  // namespace engine
