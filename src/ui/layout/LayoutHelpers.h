#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/canvas/input/PointerEvent.h"
#include "engine/scene/Transform.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// Gives the canvas on its object a camera when it wakes.
class UiAttachCamera : public engine::Component {
public:
    static void Describe(engine::Type<UiAttachCamera>& type);

    /// By default the main camera.
    engine::Ref<engine::Camera> _Camera;

protected:
    void OnCreate() override;
};

/// Keeps the canvas on its object attached to the main camera of whichever scene is loaded.
class UiCanvasCamera : public engine::Component {
protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const std::string& sceneName);

    engine::Ref<engine::Canvas> mCanvas;
};

/// Keeps its object beyond the top right corner of another.
class UiFollow : public engine::Component {
public:
    enum class Side { Right };

    static void Describe(engine::Type<UiFollow>& type);

    engine::Ref<engine::Transform> _Target;
    engine::Vec3 _Offset{0};
    Side _Side = Side::Right;

protected:
    void OnLateUpdate() override;
};

/// Lets an event in scene data have its object laid out at once.
class UiForceRebuildLayout : public engine::Component {
public:
    static void Describe(engine::Type<UiForceRebuildLayout>& type);

    void RebuildLayout();
};

/// The target of an orientation preview's buttons, which do nothing.
class UiOrientationMock : public engine::Component {
public:
    static void Describe(engine::Type<UiOrientationMock>& type);

    void OnClickLandScapeLeft() {}
    void OnClickLandScapeRight() {}
};

/// A handle at the bottom right of its parent, which is resized by dragging it.
class ResizePanel : public engine::Component, public engine::PointerDownHandler, public engine::DragHandler {
public:
    static void Describe(engine::Type<ResizePanel>& type);

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;

    engine::Vec2 minSize{100, 100};
    engine::Vec2 maxSize{400, 400};

protected:
    void OnCreate() override { rectTransform = GetTransform()->Parent(); }

private:
    engine::Ref<engine::Transform> rectTransform;
    engine::Vec2 previousPointerPosition{0};
};

}  // namespace QuivaneGames::UI
