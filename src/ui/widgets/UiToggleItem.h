#pragma once

#include "ui/core/UiItem.h"

namespace engine {
class Toggle;
}

namespace QuivaneGames::UI {

/// A widget around the toggle on its object. Like a click, a change blocks all clicks and is reported after
/// `_InvokeDelay`. A tap during a block leaves the toggle alone, so it never shows a state that nobody hears
/// of.
class UiToggleItem : public UiItem, public engine::PointerClickHandler {
public:
    using QVToggleEvent = engine::Event<bool>;
    using QVToggleEvent2 = engine::Event<engine::Ref<UiToggleItem>>;

    static void Describe(engine::Type<UiToggleItem>& type);

    bool isOn() const;
    /// A change is reported too, unless clicks are blocked or the widget has not woken yet.
    void SetIsOn(bool on);
    /// Shows the group that belongs to the state and hides the other.
    void UpdateState();

    void SetInteractive(bool interactive) override;
    bool IsInteractive() const override;
    void OnPointerClick(const engine::PointerEvent& eventData) override;
    virtual void OnValueChange(bool on);
    void SendValueChangeEvent();
    void SendToggleClickEvent();

    QVToggleEvent _OnValueChange;
    /// These two are raised for a tap only.
    QVToggleEvent _OnToggleClick;
    QVToggleEvent2 _OnToggleClick2;
    std::vector<engine::Ref<engine::SceneObject>> _OnGroup;
    std::vector<engine::Ref<engine::SceneObject>> _OffGroup;

protected:
    void OnCreate() override;
    void OnStart() override { UpdateState(); }

private:
    const engine::Ref<engine::Toggle>& Control() const;

    mutable engine::Ref<engine::Toggle> mToggle;
    bool mSettingFromCode = false;
};

/// Raises the change event of the toggle on its object when it wakes, so that listeners see the first state.
class UiToggleEventInvoker : public engine::Component {
protected:
    void OnCreate() override;
};

}  // namespace QuivaneGames::UI
