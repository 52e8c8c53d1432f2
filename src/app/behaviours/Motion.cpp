/*
 * Moves scene objects frame by frame: one component bobs, one spins, one cancels a parent's turn
 * and one follows a dragged pointer. In OnUpdate they work out a new position or rotation and
 * write it to a transform, with rotations held as Euler degrees. The two helpers convert between
 * such degrees and matrices, and must keep the same axis order to undo each other.
 */
#include "app/behaviours/Motion.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <numbers>

#include "engine/canvas/MeshRenderer.h"
#include "engine/canvas/input/Input.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace QuivaneGames {
namespace {

using engine::Input;
using engine::Time;
using engine::Vec3;

engine::Mat4 RotationOf(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::eulerAngleYXZ(radians.y, radians.x, radians.z);
}

// Undoes RotationOf, though the angles may come back in another form: a y of 190 returns as -170,
// the same turn.
Vec3 DegreesOf(const engine::Mat4& rotation) {
    Vec3 radians(0);
    glm::extractEulerAngleYXZ(rotation, radians.y, radians.x, radians.z);
    return glm::degrees(radians);
}

}  // namespace

void ObFloat::Describe(engine::Type<ObFloat>& type) {
    type.Extends<Component>()
        .Field("_Speed", &ObFloat::_Speed)
        .Field("_Distance", &ObFloat::_Distance)
        .Field("_Relative", &ObFloat::_Relative)
        .Field("_Sync", &ObFloat::_Sync)
        .Field("_RandomDelay", &ObFloat::_RandomDelay)
        .Method("ResetState", &ObFloat::ResetState);
}

void ObFloat::OnCreate() {
    SetEnabled(false);
    CallAfter({this, [this] { SetEnabled(true); }}, _RandomDelay.GetRandomValue());
}

// Also called from OnStart. The position recorded here is the centre of the swing, which is why
// ResetState moves the object back: the next enabling would otherwise take a displaced point as
// the centre.
void ObFloat::OnEnable() {
    mStartPosition = _Relative ? GetTransform()->LocalPosition() : GetTransform()->WorldPosition();
}

void ObFloat::OnUpdate() {
    mElapsedTime += Time::Delta();
    const double angle = (_Sync ? engine::Scene::Seconds() : mElapsedTime) * 2 * std::numbers::pi;
    Vec3 position = mStartPosition.value();
    for (int axis = 0; axis < Vec3::length(); ++axis) {
        if (_Speed[axis] != 0) {
            // Measured from the fixed centre, so errors do not add up. With speed 0.5 and distance
            // 10 the offset is -10 at 0 s, +10 at 1 s and -10 again at 2 s.
            position[axis] -= static_cast<float>(std::cos(_Speed[axis] * angle)) * _Distance[axis];
        }
    }
    MoveTo(position);
}

void ObFloat::ResetState() {
    if (mStartPosition) {
        MoveTo(*mStartPosition);
    }
    SetEnabled(false);
}

void ObFloat::MoveTo(Vec3 position) {
    _Relative ? GetTransform()->SetLocalPosition(position) : GetTransform()->SetWorldPosition(position);
}

void ObRotate::Describe(engine::Type<ObRotate>& type) {
    type.Extends<Component>().Field("_Speed", &ObRotate::_Speed);
}

void ObRotate::OnUpdate() {
    const auto renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer || renderer->IsVisible()) {
        engine::Transform& transform = *GetTransform();
        // Multiplying on the right turns about the object's own, already tilted axes; adding the
        // degrees would not.
        transform.SetLocalRotation(
            DegreesOf(RotationOf(transform.LocalRotation()) * RotationOf(_Speed * Time::Delta())));
    }
}

void ObLockRotation::Describe(engine::Type<ObLockRotation>& type) {
    type.Extends<Component>().Field("_Parent", &ObLockRotation::_Parent);
}

void ObLockRotation::OnStart() {
    if (!_Parent) {
        _Parent = GetTransform()->Parent();
    }
}

void ObLockRotation::OnUpdate() {
    if (_Parent) {
        // A world z of 30 gives a local z of 330, which together make a full turn. Local x and y
        // become 0.
        GetTransform()->SetLocalRotation({0, 0, 360 - _Parent->WorldRotation().z});
    }
}

void ObjectRotator::Describe(engine::Type<ObjectRotator>& type) {
    type.Extends<Component>()
        .Field("_Sensitivity", &ObjectRotator::_Sensitivity)
        .Field("_Target", &ObjectRotator::_Target);
}

void ObjectRotator::OnPointerDown(const engine::PointerEvent& /*event*/) {
    _isRotating = true;
    _mouseReference = Input::PointerPosition();
}

void ObjectRotator::OnUpdate() {
    if (_isRotating) {
        // Only the movement since the last frame, as the exchange carries the reference along. Ten
        // pixels to the right at 0.4 change y by -4 degrees.
        const engine::Vec2 offset =
            Input::PointerPosition() - std::exchange(_mouseReference, Input::PointerPosition());
        Target().SetWorldRotation(Target().WorldRotation() -
                                  Vec3(offset.y * _Sensitivity.x, offset.x * _Sensitivity.y, 0));
    }
}

void ObjectRotator::OnLateUpdate() {
    if (Input::TouchCount() == 3 || Input::WasButtonPressed(engine::MouseButton::Middle) ||
        Input::WasKeyPressed(engine::KeyCode::R)) {
        // Zero relative to the parent, not the rotation the target began with.
        Target().SetLocalRotation(Vec3(0));
    }
}

}  // namespace QuivaneGames
