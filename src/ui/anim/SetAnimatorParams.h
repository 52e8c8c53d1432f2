#pragma once

#include <string>

#include "content/audio/AudioVars.h"

namespace engine {
class Animator;
}

namespace QuivaneGames::UI {

struct AnimatorUtils {
    enum class EventType { OnCreated, OnEnabled, OnFirstFrame };
};

/// Sets a parameter of the animator on its object, with a sound, some time after a moment of its life.
class SetAnimatorParamsBase : public engine::Component {
public:
    static void Describe(engine::Type<SetAnimatorParamsBase>& type);

    /// Sets the value, unless that has been done `_MaxCount` times.
    virtual void Process();
    virtual void SetValue() { _Audio.Play(); }

    std::string _Name;
    float _Delay = 0;
    AnimatorUtils::EventType _EventType = AnimatorUtils::EventType::OnCreated;
    AudioVars _Audio;
    /// -1 for no limit.
    int _MaxCount = -1;

protected:
    void OnCreate() override;
    void OnEnable() override { ScheduleOn(AnimatorUtils::EventType::OnEnabled); }
    void OnStart() override { ScheduleOn(AnimatorUtils::EventType::OnFirstFrame); }

    engine::Ref<engine::Animator> mAnimator;

private:
    void ScheduleOn(AnimatorUtils::EventType moment);

    int mCurentCount = 0;
};

class SetAnimatorBoolValue : public SetAnimatorParamsBase {
public:
    static void Describe(engine::Type<SetAnimatorBoolValue>& type);

    void SetValue() override;

    bool _Value = false;
};

class SetAnimatorTrigger : public SetAnimatorParamsBase {
public:
    void SetValue() override;
};

}  // namespace QuivaneGames::UI
