#pragma once

#include "ioc/Signal.h"

namespace QuivaneGames::Timer {

/// Receives the seconds or frames that have passed. It is only called while its receiver lives.
using TimerHandler = engine::Callback<float>;

/// Starts a timer: handler, interval, whether that is in seconds (else frames), and how often it fires.
/// A repeat count of 0 or 1 means once, and a negative one without end.
struct SigTimerRegister : Signal<TimerHandler, float, bool, int> {
    using Signal::Dispatch;

    void Dispatch(TimerHandler handler, float timeInSec = 1, int repeat = 0) {
        Dispatch(std::move(handler), timeInSec, true, repeat);
    }
};

/// Cancels every timer with that handler.
struct SigTimerUnregister : Signal<TimerHandler> {};

struct SigTimerUnregisterAll : Signal<> {};

/// Carries the milliseconds spent in the background.
struct SigAppResumedFromBackground : Signal<double> {};

}  // namespace QuivaneGames::Timer
