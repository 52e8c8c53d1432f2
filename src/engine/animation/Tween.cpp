#include "engine/animation/Tween.h"

#include <cmath>
#include <numbers>

#include "engine/canvas/CanvasGroup.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

float Apply(Ease ease, float progress) {
    switch (ease) {
        case Ease::OutQuad:
            return progress * (2 - progress);
        case Ease::InOutSine:
            return (1 - std::cos(std::numbers::pi_v<float> * progress)) / 2;
        default:
            return progress;
    }
}

/// Tweens the value that `get` reads and `set` writes.
template <class Target, class Value, class Get, class Set>
Tween Towards(const Ref<Target>& target, Value goal, float seconds, Get get, Set set) {
    if (!target) {
        return {};
    }
    return Tween::Run(target, seconds, [=, start = Value(std::invoke(get, *target))](float progress) {
        std::invoke(set, *target, LerpUnclamped(start, goal, progress));
    });
}

Tween SlideAlong(int axis, const Ref<Transform>& transform, float goal, float seconds) {
    const auto get = [axis](const Transform& moved) { return moved.AnchoredPosition()[axis]; };
    const auto set = [axis](Transform& moved, float value) {
        Vec2 position = moved.AnchoredPosition();
        position[axis] = value;
        moved.SetAnchoredPosition(position);
    };
    return Towards(transform, goal, seconds, get, set);
}

}  // namespace

struct Tween::State {
    void Step() {
        if (stopped || (target.WasSet() && !target)) {
            stopped = true;
            return;
        }
        const double elapsed = realTime ? Time::UnscaledSeconds() - realStart : Time::Seconds() - start;
        stopped = elapsed >= seconds;
        if (apply) {
            apply(stopped ? 1 : Apply(ease, static_cast<float>(elapsed / seconds)));
        }
        if (elapsed >= seconds) {
            done();
        }
    }

    Ref<Object> target;
    float seconds = 0;
    std::function<void(float)> apply;
    Callback<> done;
    bool realTime = false;
    Ease ease = Ease::OutQuad;
    bool stopped = false;
    double start = Time::Seconds();
    double realStart = Time::UnscaledSeconds();
};

std::vector<std::shared_ptr<Tween::State>>& Tween::Running() {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static auto& running = *[] {
        Runtime::On(Phase::Animate).Add({kNoReceiver, &Tween::StepAll});
        return new std::vector<std::shared_ptr<State>>();
    }();
    return running;
}

Tween Tween::Start(State state) {
    Tween tween;
    tween.mState = Running().emplace_back(std::make_shared<State>(std::move(state)));
    return tween;
}

void Tween::StepAll() {
    for (const std::shared_ptr<State>& state : std::vector(Running())) {
        Guarded([&] { state->Step(); });
    }
    std::erase_if(Running(), [](const std::shared_ptr<State>& state) { return state->stopped; });
}

Tween Tween::Run(const Ref<Object>& target, float seconds, std::function<void(float)> apply) {
    return Start({.target = target, .seconds = seconds, .apply = std::move(apply)});
}

Tween Tween::Fade(const Ref<CanvasGroup>& group, float alpha, float seconds) {
    return Towards(group, alpha, seconds, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
}

Tween Tween::Slide(const Ref<Transform>& transform, Vec2 position, float seconds) {
    return Towards(transform, position, seconds, &Transform::AnchoredPosition,
                   &Transform::SetAnchoredPosition);
}

Tween Tween::SlideX(const Ref<Transform>& transform, float x, float seconds) {
    return SlideAlong(0, transform, x, seconds);
}

Tween Tween::SlideY(const Ref<Transform>& transform, float y, float seconds) {
    return SlideAlong(1, transform, y, seconds);
}

Tween Tween::Scale(const Ref<Transform>& transform, Vec3 scale, float seconds) {
    return Towards(transform, scale, seconds, &Transform::LocalScale, &Transform::SetLocalScale);
}

Tween Tween::DelayedCall(float seconds, Callback<> call) {
    return Start({.seconds = seconds, .done = std::move(call), .realTime = true});
}

void Tween::StopAll() {
    for (const std::shared_ptr<State>& state : Running()) {
        state->stopped = true;
    }
}

const Tween& Tween::Eased(Ease ease) const {
    if (const auto state = mState.lock()) {
        state->ease = ease;
    }
    return *this;
}

const Tween& Tween::InRealTime() const {
    if (const auto state = mState.lock()) {
        state->realTime = true;
    }
    return *this;
}

const Tween& Tween::Then(Callback<> done) const {
    if (const auto state = mState.lock()) {
        state->done = std::move(done);
    }
    return *this;
}

bool Tween::IsRunning() const {
    const auto state = mState.lock();
    return state && !state->stopped;
}

void Tween::Stop() const {
    if (const auto state = mState.lock()) {
        state->stopped = true;
    }
}

}  // namespace engine
