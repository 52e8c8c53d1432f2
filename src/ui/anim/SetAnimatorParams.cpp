/*
 * Sets an animator parameter after a delay, counted from creation, enabling or the first frame.
 * Each of these moments calls ScheduleOn, which lets only the configured one through to Process,
 * and Process calls the subclass's SetValue.
 */
#include "ui/anim/SetAnimatorParams.h"

#include "engine/animation/Animator.h"

namespace QuivaneGames::UI {

void SetAnimatorParamsBase::Describe(engine::Type<SetAnimatorParamsBase>& type) {
    type.Extends<engine::Component>()
        .Field("_Name", &SetAnimatorParamsBase::_Name)
        .Field("_Delay", &SetAnimatorParamsBase::_Delay)
        .Field("_EventType", &SetAnimatorParamsBase::_EventType)
        .Field("_Audio", &SetAnimatorParamsBase::_Audio)
        .Field("_MaxCount", &SetAnimatorParamsBase::_MaxCount)
        .Method("Process", &SetAnimatorParamsBase::Process);
}

void SetAnimatorParamsBase::Process() {
    // The count is kept over the object's whole life, so enabling it again does not renew the
    // allowance; a limit of 0 blocks every call.
    if (_MaxCount == -1 || mCurentCount < _MaxCount) {
        ++mCurentCount;
        SetValue();
    }
}

void SetAnimatorParamsBase::OnCreate() {
    mAnimator = GetComponent<engine::Animator>();
    ScheduleOn(AnimatorUtils::EventType::OnCreated);
}

void SetAnimatorParamsBase::ScheduleOn(AnimatorUtils::EventType moment) {
    if (moment == _EventType) {
        // Process is named by a string, so a rename must also reach this line and Describe.
        CallAfter("Process", _Delay);
    }
}

void SetAnimatorBoolValue::Describe(engine::Type<SetAnimatorBoolValue>& type) {
    type.Extends<SetAnimatorParamsBase>().Field("_Value", &SetAnimatorBoolValue::_Value);
}

void SetAnimatorBoolValue::SetValue() {
    SetAnimatorParamsBase::SetValue();
    mAnimator->SetBool(_Name, _Value);
}

void SetAnimatorTrigger::SetValue() {
    SetAnimatorParamsBase::SetValue();
    mAnimator->SetTrigger(_Name);
}

}  // namespace QuivaneGames::UI
