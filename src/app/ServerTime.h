#pragma once

#include "app/BaseBehaviour.h"
#include "app/TimerSignals.h"
#include "foundation/time/DateTime.h"

namespace QuivaneGames::Timer {

/// The time as the servers see it: their last stamp plus what has passed since. Before the first stamp it
/// counts from 0.
class ServerTime {
public:
    /// Starts the counting, unless it runs already.
    static void Init();
    /// Takes a stamp in seconds since 1970, even one older than the last.
    static void Init(double unixTime);
    /// Sets the base of the separate millisecond clock.
    static void InitMilliSeconds(double unixTime);

    /// Seconds since 1970.
    static double pCurrentTime();
    static double pCurrentTimeMilliSeconds();
    /// In UTC.
    static DateTime pDateTime();

private:
    static inline double mUnixTime = 0;
    static inline double mUnixTimeMilliseconds = 0;
};

/// Counts the time since the last server stamp: frame by frame, and in one step after the background.
class TimeUpdater : public BaseBehaviour {
public:
    /// Makes the one updater, kept across scenes, unless it exists.
    static void Init();
    static const engine::Ref<TimeUpdater>& Instance() { return mInstance; }

    double pElapsedTime() const { return mElapsedTime; }
    double pElapsedTimeMilliSeconds() const { return mElapsedTimeMilliSeconds; }
    void ResetSec();
    void ResetMS() { mElapsedTimeMilliSeconds = 0; }

    /// Whether ResetSec resets the milliseconds too.
    bool _SyncMilliSecondsToSeconds = false;

protected:
    void OnUpdate() override;
    void OnPause(bool paused) override;

private:
    void Advance(double seconds);

    static inline engine::Ref<TimeUpdater> mInstance;

    InjectSignal<SigAppResumedFromBackground> mSigAppResumedFromBackground{this};
    double mElapsedTime = 0;
    double mElapsedTimeMilliSeconds = 0;
    /// In UTC, so that crossing a time zone while away does not count as time.
    DateTime mMinimisedTime;
    bool mAppPaused = false;
};

}  // namespace QuivaneGames::Timer
