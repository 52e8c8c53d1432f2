/*
 * Takes a component through its life: OnCreate when its object is first found active, OnEnable and
 * OnDisable as it starts and stops running, and OnDestroy at the end. SetEnabled and Finish change
 * a flag and leave the rest to Refresh, which compares the state now due with mRunning and calls a
 * hook only when they differ. Delayed calls and routines are handed to DelayedCalls and Routine,
 * with the component as their owner.
 */
#include "engine/scene/Component.h"

#include <fmt/format.h>

#include "engine/scene/DelayedCalls.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

void Component::Describe(Type<Component>& type) {
    type.Field("enabled", &Component::mEnabled).Method("SetEnabled", &Component::SetEnabled);
}

std::string Component::ToString() const {
    return fmt::format("{} ({})", mOwner ? Name() : "", Object::ToString());
}

void Component::SetEnabled(bool enabled) {
    mEnabled = enabled;
    Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!mOwner || !mOwner->IsActive() || mFinished) {
        Log::Error("A routine cannot start on the inactive " + ToString());
        return {};
    }
    mHasStartedRoutines = true;
    return Routine::Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (std::exchange(mHasStartedRoutines, false)) {
        Routine::StopAll(*this);
    }
}

void Component::CallAfter(std::string_view method, float delay) {
    CallRepeating(method, delay, 0);
}

void Component::CallAfter(Callback<> call, float delay) {
    DelayedCalls::Add(this, {}, std::move(call), delay, 0);
}

void Component::CallRepeating(std::string_view method, float delay, float interval) {
    const MethodInfo* target = TypeInfo::Of(*this)->FindMethod(method);
    if (!target) {
        Log::Error(fmt::format("{} describes no method {} to call later", ToString(), method));
        return;
    }
    DelayedCalls::Add(this, target->name, {this, [this, target] { target->Call(*this, {}); }}, delay,
                      interval);
}

void Component::CancelCalls() {
    DelayedCalls::Cancel(*this, std::nullopt);
}

void Component::CancelCalls(std::string_view method) {
    DelayedCalls::Cancel(*this, method);
}

bool Component::HasPendingCall(std::string_view method) const {
    return DelayedCalls::IsPending(*this, method);
}

void Component::Refresh() {
    // A nested call during OnCreate returns here, for instance from SetEnabled(false). The check
    // that follows OnCreate then reads the new mEnabled, so OnEnable is not called.
    if (!mOwner || mCreating) {
        return;
    }
    if (!mCreated && !mFinished && mOwner->IsActive()) {
        mCreated = mCreating = true;
        Runtime::Track(*this);
        Guarded([this] { OnCreate(); });
        mCreating = false;
    }
    const bool running = !mFinished && mEnabled && mOwner && mOwner->IsActive();
    if (running == mRunning) {
        return;
    }
    // Set before the hook runs, so that a Refresh from inside OnEnable finds no difference and
    // does not call it again.
    mRunning = running;
    Scene::MarkChanged();
    if (running && !mStarted) {
        Runtime::QueueStart(*this);
    }
    Guarded([&] { running ? OnEnable() : OnDisable(); });
}

void Component::Finish() {
    if (std::exchange(mFinished, true)) {
        return;
    }
    // With mFinished set, this can only stop the component, so a running one gets OnDisable before
    // OnDestroy. One that was never created gets neither.
    Refresh();
    if (mCreated) {
        Guarded([this] { OnDestroy(); });
    }
}

void Component::Teardown() {
    Finish();
    if (mOwner && mOwner->GetTransform().Get() == this) {
        DestroyNow(mOwner);  // an object cannot do without its transform
    } else if (mOwner) {
        std::erase(mOwner->mComponents, this);
    }
}

}  // namespace engine
