#pragma once

#include "engine/canvas/input/PointerEvent.h"
#include "engine/scene/Transform.h"
#include "foundation/collections/Ranges.h"

namespace QuivaneGames {

/// Bobs along a cosine around the place where it was when it was enabled.
class ObFloat : public engine::Component {
public:
    static void Describe(engine::Type<ObFloat>& type);

    /// Puts the object back and stops.
    void ResetState();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { OnEnable(); }
    void OnUpdate() override;

private:
    void MoveTo(engine::Vec3 position);

    /// Cycles per second, and amplitude, on each axis.
    engine::Vec3 _Speed{0};
    engine::Vec3 _Distance{0};
    /// Moves the local position instead of that in the world.
    bool _Relative = false;
    /// Follows the scene's clock, in step with the others that do.
    bool _Sync = false;
    /// Seconds until it begins.
    FloatRange _RandomDelay;

    /// None until it has begun.
    std::optional<engine::Vec3> mStartPosition;
    double mElapsedTime = 0;
};

/// Spins about its own axes, except while its mesh renderer is off the screen.
class ObRotate : public engine::Component {
public:
    static void Describe(engine::Type<ObRotate>& type);

protected:
    void OnUpdate() override;

private:
    /// Degrees per second about each axis.
    engine::Vec3 _Speed{0};
};

/// Stays upright inside a turning parent.
class ObLockRotation : public engine::Component {
public:
    static void Describe(engine::Type<ObLockRotation>& type);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    /// By default the object's own parent.
    engine::Ref<engine::Transform> _Parent;
};

/// Turns a target while a pointer that went down on this object is dragged. Three fingers, the middle mouse
/// button or the R key turn it back.
class ObjectRotator : public engine::Component,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler {
public:
    static void Describe(engine::Type<ObjectRotator>& type);

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& /*event*/) override { _isRotating = false; }

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    engine::Transform& Target() const { return _Target ? *_Target : *GetTransform(); }

    /// Degrees per pixel, about x and about y.
    engine::Vec2 _Sensitivity{0.4F};
    /// By default the object itself.
    engine::Ref<engine::Transform> _Target;

    engine::Vec2 _mouseReference{0};
    bool _isRotating = false;
};

}  // namespace QuivaneGames
