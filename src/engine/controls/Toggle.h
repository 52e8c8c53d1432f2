#pragma once

#include "engine/controls/Control.h"

namespace engine {

class ToggleGroup;

/// A control that a tap switches on or off.
/// Scene data: isOn, graphic (visible while it is on), group, onValueChanged.
class Toggle : public Control, public PointerClickHandler {
public:
    static void Describe(Type<Toggle>& type);

    bool IsOn() const { return mIsOn; }
    /// Raises ValueChanged when that is a change.
    void SetOn(bool on);
    void SetOnSilently(bool on);
    Event<bool>& ValueChanged() { return mOnValueChanged; }

    const Ref<ToggleGroup>& Group() const { return mGroup; }
    void SetGroup(const Ref<ToggleGroup>& group);

    /// A tap is ignored while this answers false.
    void SetTapCondition(std::function<bool()> condition) { mTapCondition = std::move(condition); }

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool notify);
    void Show();

    bool mIsOn = false;
    Ref<Graphic> mGraphic;
    Ref<ToggleGroup> mGroup;
    Event<bool> mOnValueChanged;
    std::function<bool()> mTapCondition;
};

/// Lets at most one of its running toggles be on. Scene data: allowSwitchOff (whether that one may go off
/// too).
class ToggleGroup : public Component {
public:
    static void Describe(Type<ToggleGroup>& type);

    /// Empty when all are off.
    Ref<Toggle> Chosen() const;
    void SetAllowSwitchOff(bool allow) { mAllowSwitchOff = allow; }

private:
    friend class Toggle;

    bool mAllowSwitchOff = false;
    std::vector<Ref<Toggle>> mMembers;
};

}  // namespace engine
