#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/scene/Transform.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Gives its rectangle, which is anchored and pivoted at the canvas's bottom left, the place of the screen's
/// first cut-out. It follows the cut-out for three seconds after each turn of the screen, and on a device
/// without one destroys its object.
class NotchController : public engine::Component {
public:
    static void Describe(engine::Type<NotchController>& type);

    /// The controller that woke last.
    static engine::Ref<NotchController> Instance() { return instance; }

    /// In canvas units.
    engine::Vec2 NotchSize() const { return notchSize; }
    engine::Vec2 NotchPosition() const { return notchPosition; }
    /// In square pixels.
    float OverlapsWithNotch(const engine::Ref<engine::Transform>& other) const;

    void OnOrientationChange(engine::ScreenOrientation screenOrientation);

    /// Shows the rectangle.
    bool debugView = false;
    /// These three are looked for when they are not set.
    engine::Ref<engine::Transform> rectTransform;
    engine::Ref<engine::Canvas> parentCanvas;
    engine::Ref<engine::Camera> mainCamaera;

protected:
    void OnCreate() override { instance = this; }
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void FindReferences();

    static inline engine::Ref<NotchController> instance;

    bool updateNotch = false;
    engine::Vec2 notchSize{0};
    engine::Vec2 notchPosition{0};
};

/// Moves its element out from under the rectangle of the NotchController, two frames after each turn of the
/// screen.
class AvoidNotch : public engine::Component {
public:
    static void Describe(engine::Type<AvoidNotch>& type);

    void OnOrientationChange(engine::ScreenOrientation screenOrientation);
    /// Places the element afresh.
    void SetDirty() { OnOrientationChange(engine::Screen::Orientation()); }

    /// Added to every move.
    engine::Vec2 Offset{0};
    /// By default the object's own.
    engine::Ref<engine::Transform> rectTransform;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Place(engine::ScreenOrientation orientation);

    engine::Vec2 initialPosition{0};
    bool mHasMoved = false;
};

}  // namespace QuivaneGames
