#include "engine/animation/Animator.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

void SetAlpha(const Transform& target, float alpha) {
    if (const Ref<CanvasGroup> group = target.GetComponent<CanvasGroup>()) {
        group->SetAlpha(alpha);
    } else if (const Ref<Graphic> graphic = target.GetComponent<Graphic>()) {
        graphic->SetAlpha(alpha);
    }
}

void SetProperty(Transform& target, AnimatedProperty property, float value) {
    switch (property) {
        case AnimatedProperty::X:
            return target.SetAnchoredPosition({value, target.AnchoredPosition().y});
        case AnimatedProperty::Y:
            return target.SetAnchoredPosition({target.AnchoredPosition().x, value});
        case AnimatedProperty::Rotation:
            return target.SetLocalRotation({0, 0, value});
        case AnimatedProperty::Scale:
            return target.SetLocalScale(Vec3(value));
        case AnimatedProperty::Alpha:
            return SetAlpha(target, value);
        case AnimatedProperty::Active:
            return target.Owner()->SetActive(value >= 0.5F);
    }
}

}  // namespace

void AnimatorTrack::Describe(Type<AnimatorTrack>& type) {
    type.Field("target", &AnimatorTrack::target)
        .Field("property", &AnimatorTrack::property)
        .Field("curve", &AnimatorTrack::curve);
}

void AnimatorEvent::Describe(Type<AnimatorEvent>& type) {
    type.Field("time", &AnimatorEvent::time)
        .Field("method", &AnimatorEvent::method)
        .Field("argument", &AnimatorEvent::argument)
        .Field("target", &AnimatorEvent::target);
}

void AnimatorState::Describe(Type<AnimatorState>& type) {
    type.Field("name", &AnimatorState::name)
        .Field("duration", &AnimatorState::duration)
        .Field("loop", &AnimatorState::loop)
        .Field("tracks", &AnimatorState::tracks)
        .Field("events", &AnimatorState::events);
}

void AnimatorTransition::Describe(Type<AnimatorTransition>& type) {
    type.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("parameter", &AnimatorTransition::parameter)
        .Field("value", &AnimatorTransition::value)
        .Field("atEnd", &AnimatorTransition::atEnd);
}

void Animator::Describe(Type<Animator>& type) {
    type.Extends<Component>()
        .Field("states", &Animator::mStates)
        .Field("transitions", &Animator::mTransitions)
        .Field("parameters", &Animator::mParameters)
        .Field("speed", &Animator::mSpeed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("Play", &Animator::Play);
}

bool Animator::HasParameter(const std::string& parameter) const {
    const bool known = mParameters.contains(parameter);
    if (!known) {
        Log::Warning(fmt::format("{} has no parameter \"{}\"", ToString(), parameter));
    }
    return known;
}

bool Animator::GetBool(const std::string& parameter) const {
    return HasParameter(parameter) && mParameters.at(parameter);
}

void Animator::SetBool(const std::string& parameter, bool value) {
    if (HasParameter(parameter)) {
        mParameters[parameter] = value;
        std::erase(mTriggers, parameter);
    }
}

void Animator::SetTrigger(const std::string& parameter) {
    SetBool(parameter, true);
    if (mParameters.contains(parameter)) {
        mTriggers.push_back(parameter);
    }
}

void Animator::Play(const std::string& state) {
    const auto found = std::ranges::find(mStates, state, &AnimatorState::name);
    if (found == mStates.end()) {
        Log::Warning(fmt::format("{} has no state \"{}\"", ToString(), state));
        return;
    }
    mState = found - mStates.begin();
    mTime = 0;
    mRanThrough = false;
}

std::string Animator::CurrentState() const {
    return mStates.empty() ? std::string() : mStates[mState].name;
}

void Animator::OnUpdate() {
    if (mStates.empty()) {
        return;
    }
    TakeTransition();
    const AnimatorState& state = mStates[mState];
    if (mRanThrough && !state.loop) {
        return;
    }
    // Each run shows its last pose for a frame, so that an event at the very end finds it in place.
    const float from = mTime < state.duration ? mTime : 0;
    mTime = std::min(from + Time::Delta() * mSpeed, state.duration);
    mRanThrough = mTime >= state.duration;
    const float to = mRanThrough ? std::numeric_limits<float>::infinity() : mTime;
    Pose(state);
    SendEvents(state, from, to);
}

void Animator::OnDisable() {
    if (!Owner()->IsActive()) {
        mState = 0;
        mTime = 0;
        mRanThrough = false;
    }
}

void Animator::TakeTransition() {
    const std::string& current = mStates[mState].name;
    const auto found = std::ranges::find_if(mTransitions, [&](const AnimatorTransition& transition) {
        const auto parameter = mParameters.find(transition.parameter);
        const bool leadsOut = transition.from.empty() ? transition.to != current : transition.from == current;
        const bool holds = parameter == mParameters.end() ? transition.parameter.empty()
                                                          : parameter->second == transition.value;
        return leadsOut && holds && (mRanThrough || !transition.atEnd);
    });
    if (found != mTransitions.end()) {
        if (std::erase(mTriggers, found->parameter) > 0) {
            mParameters[found->parameter] = false;
        }
        Play(found->to);
    }
}

void Animator::Pose(const AnimatorState& state) {
    for (const AnimatorTrack& track : state.tracks) {
        if (const Ref<Transform>& target = track.target.WasSet() ? track.target : GetTransform()) {
            SetProperty(*target, track.property, track.curve.Evaluate(mTime));
        }
    }
}

void Animator::SendEvents(const AnimatorState& state, float from, float to) {
    for (const AnimatorEvent& event : state.events) {
        if (event.time >= from && event.time < to && Owner()) {
            (event.target ? event.target : Owner())->Send(event.method, event.argument);
        }
    }
}

}  // namespace engine
