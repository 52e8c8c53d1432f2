/*
 * Turns raw clicks, keys and touches into events or camera changes, in three components that do
 * not depend on each other. The first compares click times, the second listens to the end of an
 * edit, and the third polls the touches on each update and writes straight to its camera.
 */
#include "ui/components/InputEvents.h"

#include "engine/canvas/Camera.h"
#include "engine/controls/InputField.h"
#include "engine/core/Time.h"

namespace QuivaneGames::UI {

void DoubleClickEvent::Describe(engine::Type<DoubleClickEvent>& type) {
    type.Extends<engine::Component>().Field("OnDoubleClick", &DoubleClickEvent::OnDoubleClick);
}

void DoubleClickEvent::OnPointerClick(const engine::PointerEvent& /*event*/) {
    constexpr double kLongestGap = 0.25;
    // A click that raises the event does not move the stored time, so the gap is measured from the
    // first click. With clicks at 0, 0.1, 0.2 and 0.3 seconds, the second and third raise it and
    // the fourth starts anew.
    if (mLastClickTime && engine::Time::Seconds() - *mLastClickTime < kLongestGap) {
        OnDoubleClick.Invoke();
    } else {
        mLastClickTime = engine::Time::Seconds();
    }
}

void EnterKeyEvent::Describe(engine::Type<EnterKeyEvent>& type) {
    type.Extends<engine::Component>().Field("OnEnter", &EnterKeyEvent::OnEnter);
}

void EnterKeyEvent::OnCreate() {
    mInputField = GetComponent<engine::InputField>();
    if (!mInputField) {
        engine::Log::Error("Could not find InputField component on " + Name() +
                           ", EnterKeyEvent & InputField should be on the same object.");
        SetEnabled(false);
        return;
    }
    mInputField->EditEnded().Add({this, &EnterKeyEvent::OnEndEdit});
}

void EnterKeyEvent::OnEndEdit(const std::string& /*text*/) {
    using engine::KeyCode;
    // The end of an edit is not enough by itself: one of the two keys must have been pressed as
    // well.
    if (engine::Input::WasKeyPressed(KeyCode::Return) || engine::Input::WasKeyPressed(KeyCode::KeypadEnter)) {
        OnEnter.Invoke();
    }
}

void PinchZoom::Describe(engine::Type<PinchZoom>& type) {
    type.Extends<engine::Component>()
        .Field("_PerspectiveZoomSpeedTouch", &PinchZoom::_PerspectiveZoomSpeedTouch)
        .Field("_PerspectiveZoomSpeedMouse", &PinchZoom::_PerspectiveZoomSpeedMouse)
        .Field("_OrthoZoomSpeed", &PinchZoom::_OrthoZoomSpeed)
        .Field("_Camera", &PinchZoom::_Camera);
}

void PinchZoom::OnCreate() {
    if (!_Camera) {
        _Camera = engine::Camera::Main();
    }
}

void PinchZoom::OnUpdate() {
    if (engine::Input::TouchCount() != 2 || !_Camera) {
        return;
    }
    const engine::Touch& first = engine::Input::Touches()[0];
    const engine::Touch& second = engine::Input::Touches()[1];
    // Positive while the fingers approach, which widens the view. From 300 pixels apart to 280 it
    // is 20, so at the default speeds the field of view grows by 1 degree, or the orthographic
    // size by 10.
    const float closing = glm::distance(first.position - first.delta, second.position - second.delta) -
                          glm::distance(first.position, second.position);
    if (_Camera->IsOrthographic()) {
        // The floor keeps the size above zero however far the fingers spread.
        _Camera->SetOrthographicSize(std::max(_Camera->OrthographicSize() + closing * _OrthoZoomSpeed, 0.1F));
    } else {
        _Camera->SetFieldOfView(
            std::clamp(_Camera->FieldOfView() + closing * _PerspectiveZoomSpeedTouch, 5.0F, 150.0F));
    }
}

}  // namespace QuivaneGames::UI
