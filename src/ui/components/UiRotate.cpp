#include "ui/components/UiRotate.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace QuivaneGames::UI {
namespace {

/// Turns the direction evenly and blends the length. Vectors on one line have no plane to turn in, and are
/// blended as they are, which keeps a turn about one axis on that axis.
engine::Vec3 Slerp(engine::Vec3 from, engine::Vec3 to, float t) {
    const float across = glm::length(glm::cross(from, to));
    if (across < 1e-3F) {
        return engine::Lerp(from, to, t);
    }
    const float angle = std::atan2(across, glm::dot(from, to));
    const engine::Vec3 direction =
        glm::normalize(from) * std::sin((1 - t) * angle) + glm::normalize(to) * std::sin(t * angle);
    return glm::normalize(direction) * engine::Lerp(glm::length(from), glm::length(to), t);
}

}  // namespace

void UiRotate::Describe(engine::Type<UiRotate>& type) {
    type.Extends<engine::Component>()
        .Field("_RotationStep", &UiRotate::_RotationStep)
        .Field("_Time", &UiRotate::_Time)
        .Method("OnClickRotateRight", &UiRotate::OnClickRotateRight)
        .Method("OnClickRotateLeft", &UiRotate::OnClickRotateLeft);
}

void UiRotate::Turn(engine::Vec3 step) {
    const engine::Vec3 current = glm::mod(GetTransform()->LocalRotation(), 360.0F);
    GetTransform()->SetLocalRotation(current);
    mTargetRotation = current + step;
    mElapsedTime = 0;
    SetEnabled(true);
}

void UiRotate::OnUpdate() {
    engine::Transform& turned = *GetTransform();
    mElapsedTime += engine::Time::Delta();
    if (mElapsedTime < _Time) {
        turned.SetLocalRotation(Slerp(turned.LocalRotation(), mTargetRotation, mElapsedTime / _Time));
    } else {
        turned.SetLocalRotation(mTargetRotation);
        SetEnabled(false);
    }
}

}  // namespace QuivaneGames::UI
