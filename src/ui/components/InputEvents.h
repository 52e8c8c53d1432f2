#pragma once

#include <optional>

#include "engine/canvas/input/PointerEvent.h"
#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace engine {
class Camera;
class InputField;
}  // namespace engine

namespace QuivaneGames::UI {

/// Raises its event for each click that comes within a quarter of a second of a first one.
class DoubleClickEvent : public engine::Component, public engine::PointerClickHandler {
public:
    static void Describe(engine::Type<DoubleClickEvent>& type);

    void OnPointerClick(const engine::PointerEvent& event) override;

    engine::Event<> OnDoubleClick;

private:
    std::optional<double> mLastClickTime;
};

/// Raises its event when Return or Enter ends the editing of the input field on its object.
class EnterKeyEvent : public engine::Component {
public:
    static void Describe(engine::Type<EnterKeyEvent>& type);

    engine::Event<> OnEnter;

protected:
    void OnCreate() override;

private:
    void OnEndEdit(const std::string& text);

    engine::Ref<engine::InputField> mInputField;
};

/// Zooms a camera, by default the main one, while two fingers pinch.
class PinchZoom : public engine::Component {
public:
    static void Describe(engine::Type<PinchZoom>& type);

    /// Degrees a pixel.
    float _PerspectiveZoomSpeedTouch = 0.05F;
    float _PerspectiveZoomSpeedMouse = 12;
    /// Units a pixel.
    float _OrthoZoomSpeed = 0.5F;
    engine::Ref<engine::Camera> _Camera;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace QuivaneGames::UI
