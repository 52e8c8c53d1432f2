#pragma once

#include <memory>
#include <vector>

#include "app/BaseBehaviour.h"
#include "app/TimerSignals.h"

namespace QuivaneGames::Timer {

/// Runs the timers that SigTimerRegister starts, in scaled time; each fires at most once a frame.
/// There is one service, kept across scenes. It hears the signals from its first frame on.
class TimerService : public BaseBehaviour {
protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Data {
        int Repeat = 0;
        float Interval = 0;
        TimerHandler Handler;
        float Elapsed = 0;
        bool IsSec = true;
    };

    void OnRegister(const TimerHandler& handler, float interval, bool isSec, int repeat);
    void OnUnregister(const TimerHandler& handler);
    void OnUnRegisterAll();
    /// Returns whether the timer goes on.
    static bool Fire(Data& timer);

    static inline engine::Ref<TimerService> mInstance;

    /// Shared with the frame's list of due timers, because a handler may cancel any of them.
    std::vector<std::shared_ptr<Data>> mListeners;
    InjectSignal<SigTimerRegister> mSigRegister{this};
    InjectSignal<SigTimerUnregister> mSigUnregister{this};
    InjectSignal<SigTimerUnregisterAll> mSigUnregisterAll{this};
};

}  // namespace QuivaneGames::Timer
