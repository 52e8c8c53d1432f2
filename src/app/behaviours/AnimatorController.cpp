/*
 * Alternates an animator between playing and resting. The clip's end event draws a random rest and
 * stops the animator, and OnUpdate counts the rest down and starts it again.
 */
#include "app/behaviours/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace QuivaneGames {

void AnimatorController::Describe(engine::Type<AnimatorController>& type) {
    type.Extends<Component>()
        .Field("_TimeRange", &AnimatorController::_TimeRange)
        .Field("_StartEnabled", &AnimatorController::_StartEnabled)
        .Method("OnAnimEndEvent", &AnimatorController::OnAnimEndEvent)
        .Method("OnAnimEndEventSndMsg", &AnimatorController::OnAnimEndEventSndMsg);
}

void AnimatorController::OnCreate() {
    _StartEnabled ? SetPlaying(true) : OnAnimEndEvent();
}

void AnimatorController::OnAnimEndEvent() {
    mTimer = _TimeRange.GetRandomValue();
    SetPlaying(false);
}

void AnimatorController::OnUpdate() {
    mTimer -= engine::Time::Delta();
    if (mTimer < 0) {
        SetPlaying(true);
    }
}

void AnimatorController::SetPlaying(bool playing) {
    // The two enabled flags are always opposite, so the countdown stands still while the clip
    // plays.
    SetEnabled(!playing);
    GetComponent<engine::Animator>()->SetEnabled(playing);
}

}  // namespace QuivaneGames
