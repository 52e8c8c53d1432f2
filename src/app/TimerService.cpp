/*
 * Keeps a list of timers that signals fill and empty, and advances them in each update. The
 * component is enabled only while it has timers, so an idle service costs no updates. OnUpdate
 * first collects the timers that are due and then fires them, because a handler may register or
 * cancel timers and so change the list.
 */
#include "app/TimerService.h"

#include "engine/core/Time.h"
#include "foundation/Utilities.h"

namespace QuivaneGames::Timer {
namespace {

/// Just above 1, so that a timer of N frames has passed its interval on the N-th.
constexpr float kOneFrame = 1.0000001F;

}  // namespace

void TimerService::OnCreate() {
    if (mInstance) {
        // A second service leaves before the base set-up, and OnDestroy skips the matching
        // clean-up for it.
        SetEnabled(false);
        engine::Destroy(Owner());
        return;
    }
    mInstance = this;
    BaseBehaviour::OnCreate();
}

void TimerService::OnStart() {
    mSigRegister->AddListener({this, &TimerService::OnRegister});
    mSigUnregister->AddListener({this, &TimerService::OnUnregister});
    mSigUnregisterAll->AddListener({this, &TimerService::OnUnRegisterAll});
    engine::Scene::KeepAcrossScenes(Owner());
    SetEnabled(false);
}

void TimerService::OnDestroy() {
    if (mInstance == this) {
        BaseBehaviour::OnDestroy();
        mSigRegister->RemoveListener({this, &TimerService::OnRegister});
        mSigUnregister->RemoveListener({this, &TimerService::OnUnregister});
        mSigUnregisterAll->RemoveListener({this, &TimerService::OnUnRegisterAll});
    }
}

void TimerService::OnUpdate() {
    std::vector<std::shared_ptr<Data>> due;
    for (const auto& timer : mListeners) {
        timer->Elapsed += timer->IsSec ? engine::Time::Delta() : kOneFrame;
        if (timer->Elapsed > timer->Interval) {
            due.push_back(timer);
        }
    }
    for (const auto& timer : due) {
        if (!Fire(*timer)) {
            std::erase(mListeners, timer);
        }
    }
    // Decided afresh here, since handlers may have added or removed timers while they ran.
    SetEnabled(!mListeners.empty());
}

bool TimerService::Fire(Data& timer) {
    if (!Utilities::IsCallerAlive(timer.Handler)) {
        return false;
    }
    engine::Guarded([&timer] { timer.Handler(timer.Elapsed); });
    // Subtracting instead of zeroing carries the excess over: with an interval of 1 and 1.25
    // elapsed, the handler receives 1.25 and the next round starts at 0.25.
    timer.Elapsed -= timer.Interval;
    if (timer.Repeat > 0) {
        --timer.Repeat;
    }
    // A count of 3 goes to 2, 1 and 0 and so fires three times. 0 stays 0 and ends after one,
    // while -1 is never counted down and goes on.
    return timer.Repeat != 0;
}

void TimerService::OnRegister(const TimerHandler& handler, float interval, bool isSec, int repeat) {
    mListeners.push_back(std::make_shared<Data>(Data{repeat, interval, handler, 0, isSec}));
    SetEnabled(true);
}

void TimerService::OnUnregister(const TimerHandler& handler) {
    std::erase_if(mListeners, [&handler](const auto& timer) { return timer->Handler == handler; });
    SetEnabled(!mListeners.empty());
}

void TimerService::OnUnRegisterAll() {
    mListeners.clear();
    SetEnabled(false);
}

}  // namespace QuivaneGames::Timer
