#pragma once

#include <map>
#include <set>

#include "engine/scene/Transform.h"

// As much physics as a pointer that flicks over the pegs of a wheel needs: areas that notice shapes passing
// through, and bodies that swing about a pin.

namespace engine {

class Collider;

/// A component that hears colliders come and go in the trigger on its object.
class TriggerHandler {
public:
    virtual void OnTriggerEnter(const Ref<Collider>& /*other*/) {}
    virtual void OnTriggerExit(const Ref<Collider>& /*other*/) {}

protected:
    ~TriggerHandler() = default;
};

/// Gives its object's rectangle a body that triggers notice. One that passes right through a trigger between
/// two frames is noticed too. Scene data: isTrigger.
class Collider : public Component {
public:
    static void Describe(Type<Collider>& type);

    bool isTrigger = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    using Corners = std::array<Vec3, 4>;

    static std::vector<Ref<Collider>>& Enabled();
    void Watch(const Ref<Collider>& other);

    /// For a trigger: the colliders in it, and where it last saw each.
    std::map<Ref<Collider>, Corners> mLastSeen;
    std::set<Ref<Collider>> mInside;
};

/// Turns its object about its pivot when it is given a push, against a spring that pulls it back to where it
/// started. Scene data: inertia, damping (per second), spring (per second squared), maxAngle (degrees; 0 is
/// free).
class RigidBody : public Component {
public:
    static void Describe(Type<RigidBody>& type);

    /// Adds `impulse / inertia` radians a second, anticlockwise.
    void AddTorqueImpulse(float impulse);

    float inertia = 1;
    float damping = 0.05F;
    float spring = 0;
    float maxAngle = 0;

protected:
    void OnUpdate() override;

private:
    /// Degrees from the start, and per second.
    float mAngle = 0;
    float mSpeed = 0;
};

}  // namespace engine
