/*
 * Turns a wheel to the spoke of a reward. `Spin` checks the index, gets the whole angle from
 * `SpinWheelPlain` and starts `Rotate` along a curve picked at random. Apart from that, a trigger
 * plays a sound and gives its body a push when a collider leaves it.
 */
#include "ui/rewards/SpinWheel.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames::SpinWheel {

// The time in seconds is also the number of full turns. Index 2 of 8 rewards in 3 seconds gives 3
// * 360 + 45 * 6 = 1350 degrees. Without rewards only the full turns remain.
int SpinWheelPlain::GetWheelStopAngle(int rewardIndex, int totalNumOfRewards, int rotationTime) const {
    const int spokeDegrees = totalNumOfRewards != 0 ? 360 / totalNumOfRewards : 0;
    return rotationTime * 360 + spokeDegrees * (totalNumOfRewards - rewardIndex);
}

void SpinWheelBehaviour::Describe(engine::Type<SpinWheelBehaviour>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_AnimationCurve", &SpinWheelBehaviour::_AnimationCurve)
        .Field("AnimationCurves", &SpinWheelBehaviour::AnimationCurves)
        .Field("_RotationTime", &SpinWheelBehaviour::_RotationTime)
        .Field("_NumOfSpokes", &SpinWheelBehaviour::_NumOfSpokes)
        .Method("Spin", &SpinWheelBehaviour::Spin);
}

void SpinWheelBehaviour::Spin(int rewardIndex) {
    if (AnimationCurves.empty()) {
        QzDebug::LogError(Owner()->Path() + " has no curve to spin along");
        return;
    }
    // An index equal to the number of spokes is let through: it lands where 0 does, one turn
    // earlier.
    if (rewardIndex < 0 || (_NumOfSpokes > 0 && rewardIndex > _NumOfSpokes)) {
        QzDebug::LogError(Format("{0} has no spoke {1} to stop at", Owner()->Path(), rewardIndex));
        return;
    }
    mMaxAngle =
        static_cast<float>(SpinWheelPlain().GetWheelStopAngle(rewardIndex, _NumOfSpokes, _RotationTime));
    // Two running spins would both write the rotation.
    StopAllRoutines();
    StartRoutine(Rotate(AnimationCurves[engine::Random::Range(0, static_cast<int>(AnimationCurves.size()))]));
}

engine::Routine SpinWheelBehaviour::Rotate(engine::Curve curve) {
    const float startAngle = engine::Repeat(GetTransform()->LocalRotation().z, 360);
    const auto duration = static_cast<float>(_RotationTime);
    float timer = 0;
    while (timer < duration) {
        // The target is negative, so a positive angle from above becomes a turn towards negative
        // z. Unclamped, a curve that goes beyond 1 can swing past the stop and come back.
        const float angle = engine::LerpUnclamped(startAngle, -mMaxAngle, curve.Evaluate(timer / duration));
        GetTransform()->SetLocalRotation({0, 0, angle});
        timer += engine::Time::Delta();
        co_await engine::EndOfFrame();
    }
    // The last frame seldom falls on the exact end, so the stop is set outright.
    GetTransform()->SetLocalRotation({0, 0, -mMaxAngle});
}

void Spoke::Describe(engine::Type<Spoke>& type) {
    type.Extends<BaseBehaviour>().Field("Amount", &Spoke::Amount);
}

void AddTorqueOnTrigger::Describe(engine::Type<AddTorqueOnTrigger>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_AudioVars", &AddTorqueOnTrigger::_AudioVars)
        .Field("_Torque", &AddTorqueOnTrigger::_Torque);
}

void AddTorqueOnTrigger::OnTriggerExit(const engine::Ref<engine::Collider>& /*other*/) {
    _AudioVars.Play();
    // The body is optional; the sound plays without it.
    if (const auto body = GetComponent<engine::RigidBody>()) {
        body->AddTorqueImpulse(static_cast<float>(_Torque));
    }
}

}  // namespace QuivaneGames::SpinWheel
