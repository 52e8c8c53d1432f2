#pragma once

#include "app/BaseBehaviour.h"
#include "content/audio/AudioVars.h"
#include "engine/physics/Physics.h"
#include "ioc/Signal.h"

namespace engine {
class Text;
}

namespace QuivaneGames::SpinWheel {

/// For the screen that shows a wheel; the wheel itself dispatches neither.
struct SigSpinStarted : Signal<> {};
struct SigSpinComplete : Signal<> {};

/// Says how far a wheel turns to stop on a reward.
class ISpin {
public:
    virtual ~ISpin() = default;

    /// In degrees, clockwise. `rotationTime` counts whole turns.
    virtual int GetWheelStopAngle(int rewardIndex, int totalNumOfRewards, int rotationTime) const = 0;
};

/// For equal spokes, numbered clockwise from the pointer, whose count divides 360.
class SpinWheelPlain : public ISpin {
public:
    int GetWheelStopAngle(int rewardIndex, int totalNumOfRewards, int rotationTime) const override;
};

/// Turns its object, a wheel, until a chosen spoke is under the pointer.
class SpinWheelBehaviour : public BaseBehaviour {
public:
    static void Describe(engine::Type<SpinWheelBehaviour>& type);

    /// Replaces a spin that is still running. Spoke `_NumOfSpokes` is spoke 0 again; an index beyond it would
    /// show another reward, and is logged instead.
    void Spin(int rewardIndex);

    engine::Curve _AnimationCurve;
    /// Each spin eases along one of these, picked at random.
    std::vector<engine::Curve> AnimationCurves;
    /// Both the whole turns and the seconds of a spin.
    int _RotationTime = 8;
    int _NumOfSpokes = 9;

private:
    engine::Routine Rotate(engine::Curve curve);

    float mMaxAngle = 0;
};

/// One reward on a wheel.
class Spoke : public BaseBehaviour {
public:
    static void Describe(engine::Type<Spoke>& type);

    engine::Ref<engine::Text> Amount;
};

/// The wheel's pointer: ticks and swings as each peg leaves its trigger.
class AddTorqueOnTrigger : public BaseBehaviour, public engine::TriggerHandler {
public:
    static void Describe(engine::Type<AddTorqueOnTrigger>& type);

    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override;

    AudioVars _AudioVars;
    int _Torque = 5;
};

}  // namespace QuivaneGames::SpinWheel
