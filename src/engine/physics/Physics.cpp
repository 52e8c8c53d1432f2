/*
 * Raises enter and exit events for shapes that cross a trigger, and swings bodies on a damped
 * spring. Enabled colliders share one list; late in each frame every running trigger tests the
 * others in it against its own rectangle, using where it last saw them. A body integrates its
 * angle in small steps and turns its transform by the change.
 */
#include "engine/physics/Physics.h"

#include "engine/canvas/input/Handlers.h"
#include "engine/canvas/render/Polygon.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

/// Whether the convex shapes around two sets of points overlap.
bool Touch(std::vector<Vec2> first, std::vector<Vec2> second) {
    std::vector<Vertex> corners;
    for (const Vec2 corner : ConvexHull(std::move(first), 0)) {
        corners.push_back({corner});
    }
    Polygon shared;
    shared.Assign(corners);
    const std::vector<Vec2> outline = ConvexHull(std::move(second), 0);
    for (std::size_t index = 0; index < outline.size(); ++index) {
        // Cuts the first shape down to the inner side of each edge of the second; what remains is
        // the overlap.
        shared.Cut(HalfPlane::LeftOf(outline[index], outline[(index + 1) % outline.size()]));
    }
    return outline.size() >= 3 && !shared.IsEmpty();
}

}  // namespace

void Collider::Describe(Type<Collider>& type) {
    type.Extends<Component>().Field("isTrigger", &Collider::isTrigger);
}

std::vector<Ref<Collider>>& Collider::Enabled() {
    static auto* colliders = new std::vector<Ref<Collider>>;
    return *colliders;
}

void Collider::OnEnable() {
    Enabled().emplace_back(this);
}

void Collider::OnDisable() {
    std::erase(Enabled(), this);
    // Other triggers forget this collider without an exit event, so enabling it again starts with
    // no old position to sweep from.
    for (const Ref<Collider>& trigger : Enabled()) {
        trigger->mLastSeen.erase(this);
        trigger->mInside.erase(this);
    }
    mLastSeen.clear();
    mInside.clear();
}

void Collider::OnLateUpdate() {
    if (!isTrigger) {
        return;
    }
    // Walks a copy, because a handler may enable or disable colliders and so change the list.
    for (const Ref<Collider>& other : std::vector(Enabled())) {
        if (IsRunning() && other && other->IsRunning() && other->Owner() != Owner()) {
            Watch(other);
        }
    }
}

void Collider::Watch(const Ref<Collider>& other) {
    const Corners own = GetTransform()->WorldCorners();
    const Corners now = other->GetTransform()->WorldCorners();
    // On first sight `before` equals `now`, so nothing is swept.
    const Corners before = std::exchange(mLastSeen.try_emplace(other, now).first->second, now);
    std::vector<Vec2> swept(now.begin(), now.end());
    const bool isInside = Touch(swept, {own.begin(), own.end()});
    // The hull of both positions covers the path between them. A shape that jumped across enters
    // here and exits below, in the same call.
    swept.insert(swept.end(), before.begin(), before.end());

    if (Touch(swept, {own.begin(), own.end()}) && mInside.insert(other).second) {
        NotifyHandlers(Owner(), &TriggerHandler::OnTriggerEnter, other);
    }
    if (!isInside && mInside.erase(other) > 0) {
        NotifyHandlers(Owner(), &TriggerHandler::OnTriggerExit, other);
    }
}

void RigidBody::Describe(Type<RigidBody>& type) {
    type.Extends<Component>()
        .Field("inertia", &RigidBody::inertia)
        .Field("damping", &RigidBody::damping)
        .Field("spring", &RigidBody::spring)
        .Field("maxAngle", &RigidBody::maxAngle);
}

void RigidBody::AddTorqueImpulse(float impulse) {
    if (inertia > 0) {
        mSpeed += glm::degrees(impulse / inertia);
    }
}

void RigidBody::OnUpdate() {
    // Short enough for a stiff spring to stay stable.
    constexpr float kLongestStep = 1.0F / 240;
    constexpr float kAtRest = 0.05F;
    const float before = mAngle;
    for (float left = Time::Delta(); left > 0; left -= kLongestStep) {
        const float step = std::min(left, kLongestStep);
        // Dividing by the damping term, rather than subtracting, keeps strong damping from
        // reversing the speed.
        mSpeed = (mSpeed - spring * mAngle * step) / (1 + damping * step);
        mAngle += mSpeed * step;
        if (maxAngle > 0 && std::abs(mAngle) > maxAngle) {
            mAngle = std::copysign(maxAngle, mAngle);
            mSpeed = 0;
        }
    }
    // Both must be small: at the end of a swing the speed is near zero, but the spring still
    // pulls.
    if (std::abs(mSpeed) < kAtRest && std::abs(spring * mAngle) < kAtRest) {
        mSpeed = 0;
        mAngle = spring > 0 ? 0 : mAngle;
    }
    // Adds only this frame's change, which keeps the rotation the object started with.
    GetTransform()->SetLocalRotation(GetTransform()->LocalRotation() + Vec3(0, 0, mAngle - before));
}

}  // namespace engine
