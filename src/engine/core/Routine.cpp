#include "engine/core/Routine.h"

#include <vector>

#include "engine/core/EndedRoutines.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {

/// One started routine with those nested in it.
struct RoutineRun {
    explicit RoutineRun(Routine routine) : outermost(std::move(routine)) {}

    bool IsRunning() const { return !stopped && owner; }

    Routine outermost;
    Ref<Object> owner;
    /// Outermost first; each frame owns the next.
    std::vector<Routine::Frame> stack;
    Wait wait;
    std::int64_t waitingSinceFrame = 0;
    bool isWaiting = false;
    bool stopped = false;
};

}  // namespace detail

namespace {

using detail::RoutineRun;

std::vector<std::shared_ptr<RoutineRun>>& Runs() {
    static auto* runs = new std::vector<std::shared_ptr<RoutineRun>>;
    return *runs;
}

/// Runs up to the next wait, stepping into nested routines and out of finished ones.
void Advance(RoutineRun& run) {
    run.isWaiting = false;
    while (run.IsRunning() && !run.isWaiting) {
        const Routine::Frame frame = run.stack.back();
        frame.resume();
        if (!frame.done()) {
            continue;
        }
        run.stack.pop_back();
        if (run.stack.empty()) {
            run.stopped = true;
            if (frame.promise().exception) {
                std::rethrow_exception(frame.promise().exception);
            }
        }
    }
}

bool IsDue(const RoutineRun& run, bool endOfFrame) {
    if (!run.IsRunning() || !run.isWaiting || run.wait.atEndOfFrame != endOfFrame) {
        return false;
    }
    return endOfFrame || (run.waitingSinceFrame != Time::Frame() && (!run.wait.isOver || run.wait.isOver()));
}

void AdvanceIfDue(RoutineRun& run, bool endOfFrame) {
    try {
        if (IsDue(run, endOfFrame)) {
            Advance(run);
        }
    } catch (...) {
        run.stopped = true;
        Log::CurrentException();
    }
}

}  // namespace

Wait NextFrame() {
    return {};
}

Wait EndOfFrame() {
    return {nullptr, true};
}

Wait WaitSeconds(float seconds) {
    return {[due = Time::Seconds() + seconds - Time::kTolerance] { return Time::Seconds() >= due; }};
}

Wait WaitRealSeconds(float seconds) {
    return {[due = Time::RealSeconds() + seconds - Time::kTolerance] { return Time::RealSeconds() >= due; }};
}

Wait WaitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

bool RoutineHandle::IsRunning() const {
    const auto run = mRun.lock();
    return run && run->IsRunning();
}

void RoutineHandle::Stop() const {
    if (const auto run = mRun.lock()) {
        run->stopped = true;
    }
}

void Routine::WaitAwaiter::await_suspend(Frame frame) {
    RoutineRun& run = *frame.promise().run;
    run.wait = std::move(wait);
    run.waitingSinceFrame = Time::Frame();
    run.isWaiting = true;
}

void Routine::NestedAwaiter::await_suspend(Frame outer) const {
    inner.promise().run = outer.promise().run;
    inner.promise().run->stack.push_back(inner);
}

void Routine::NestedAwaiter::await_resume() const {
    if (inner.promise().exception) {
        std::rethrow_exception(inner.promise().exception);
    }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(const Operation& operation) {
    return {{}, WaitUntil([&operation] { return operation.IsDone(); })};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
    return {{}, WaitUntil([other] { return !other.IsRunning(); })};
}

RoutineHandle Routine::Start(const Ref<Object>& owner, Routine routine) {
    const auto run = std::make_shared<RoutineRun>(std::move(routine));
    run->owner = owner;
    run->stack.push_back(run->outermost.mFrame);
    run->outermost.mFrame.promise().run = run.get();
    Runs().push_back(run);
    Guarded([&] { Advance(*run); });
    return RoutineHandle(run);
}

void Routine::StopAll(const Object& owner) {
    for (const auto& run : Runs()) {
        if (run->owner.Get() == &owner) {
            run->stopped = true;
        }
    }
}

void Routine::ResumeWaiting(bool endOfFrame) {
    const auto snapshot = Runs();
    for (const auto& run : snapshot) {
        AdvanceIfDue(*run, endOfFrame);
    }
    detail::DropEndedRoutines();
}

void detail::DropEndedRoutines() {
    // Ended runs are let go only after the list is in order: their locals' destructors may start routines.
    const auto keptAlive = Runs();
    std::erase_if(Runs(), [](const auto& run) { return !run->IsRunning(); });
}

}  // namespace engine
