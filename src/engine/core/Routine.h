#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Operation.h"

namespace engine {

/// What a routine waits for. Every wait lasts at least until the routine's next turn.
struct Wait {
    /// Asked once a frame; none means that one frame is enough.
    std::function<bool()> isOver;
    bool atEndOfFrame = false;
};

Wait NextFrame();
/// Resumes after this frame has been drawn.
Wait EndOfFrame();
/// Scaled time.
Wait WaitSeconds(float seconds);
Wait WaitRealSeconds(float seconds);
Wait WaitUntil(std::function<bool()> condition);

namespace detail {

struct RoutineRun;

}  // namespace detail

/// Names a started routine, to stop it or wait for it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}
    explicit RoutineHandle(std::weak_ptr<detail::RoutineRun> run) : mRun(std::move(run)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    /// A routine that stops itself goes on to its next wait and ends there.
    void Stop() const;

private:
    std::weak_ptr<detail::RoutineRun> mRun;
};

/// A function that waits across frames. Component::StartRoutine runs it at once up to its first
/// wait; it ends when the component's object is deactivated or destroyed. It may `co_await` a Wait,
/// an Operation (or a pointer to one), a RoutineHandle, or another Routine, which then runs inside it.
///
/// Write it as a member function with parameters by value, never as a capturing lambda.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct WaitAwaiter : std::suspend_always {
        Wait wait;
        void await_suspend(Frame frame);
    };

    struct NestedAwaiter : std::suspend_always {
        Frame inner;
        void await_suspend(Frame outer) const;
        void await_resume() const;
    };

    struct promise_type {
        detail::RoutineRun* run = nullptr;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        WaitAwaiter await_transform(Wait wait) { return {{}, std::move(wait)}; }
        WaitAwaiter await_transform(const Operation& operation);
        WaitAwaiter await_transform(const RoutineHandle& other);
        NestedAwaiter await_transform(const Routine& inner) { return {{}, inner.mFrame}; }

        /// An empty or dead pointer counts as done.
        template <class Pointer>
        requires requires(const Pointer& pointer) { pointer->IsDone(); }
        WaitAwaiter await_transform(const Pointer& operation) {
            return {{}, WaitUntil([&operation] { return !operation || operation->IsDone(); })};
        }
    };

    Routine(Routine&& other) noexcept : mFrame(std::exchange(other.mFrame, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (mFrame) {
            mFrame.destroy();
        }
    }

    /// Runs the routine to its first wait and keeps it going for as long as `owner` lives.
    static RoutineHandle Start(const Ref<Object>& owner, Routine routine);
    static void StopAll(const Object& owner);

    /// Gives the routines whose wait is over their turn; called by the runtime.
    static void ResumeWaiting(bool endOfFrame);

private:
    explicit Routine(Frame frame) : mFrame(frame) {}

    Frame mFrame;
};

}  // namespace engine
