/*
 * Keeps a clock as a base value plus the time counted since. ServerTime holds the bases, one in
 * seconds and one in milliseconds, and TimeUpdater holds the matching counters. A new stamp
 * replaces the base and sets the counter back to 0.
 */
#include "app/ServerTime.h"

#include "engine/core/Time.h"
#include "foundation/QzDebug.h"
#include "foundation/time/TimeUtilities.h"

namespace QuivaneGames::Timer {

void ServerTime::Init() {
    TimeUpdater::Init();
}

void ServerTime::Init(double unixTime) {
    mUnixTime = unixTime;
    // Makes the updater if need be, so Instance() can be used below. With a stamp of 1000 and 5
    // seconds counted the clock reads 1005; a new stamp of 1010 must clear those 5, or it would
    // read 1015.
    Init();
    TimeUpdater::Instance()->ResetSec();
    TimeUpdater::Instance()->ResetMS();
}

void ServerTime::InitMilliSeconds(double unixTime) {
    mUnixTimeMilliseconds = unixTime;
    Init();
    TimeUpdater::Instance()->ResetMS();
}

double ServerTime::pCurrentTime() {
    const auto& updater = TimeUpdater::Instance();
    return mUnixTime + (updater ? updater->pElapsedTime() : 0);
}

double ServerTime::pCurrentTimeMilliSeconds() {
    const auto& updater = TimeUpdater::Instance();
    return mUnixTimeMilliseconds + (updater ? updater->pElapsedTimeMilliSeconds() : 0);
}

DateTime ServerTime::pDateTime() {
    return TimeUtilities::GetEpoch2DateTime(pCurrentTime());
}

void TimeUpdater::Init() {
    if (!mInstance) {
        const auto object = engine::SceneObject::Make("TimeUpdater");
        mInstance = object->AddComponent<TimeUpdater>();
        engine::Scene::KeepAcrossScenes(object);
    }
}

void TimeUpdater::ResetSec() {
    mElapsedTime = 0;
    if (_SyncMilliSecondsToSeconds) {
        ResetMS();
    }
}

void TimeUpdater::OnUpdate() {
    Advance(engine::Time::Delta());
}

void TimeUpdater::OnPause(bool paused) {
    if (paused) {
        mMinimisedTime = DateTime::UtcNow();
        mAppPaused = true;
        return;
    }
    // Before the first pause mMinimisedTime holds no moment to measure from.
    if (!mAppPaused) {
        return;
    }
    const TimeSpan away = DateTime::UtcNow() - mMinimisedTime;
    QzDebug::Log(Format("Was in BG for {0} milli sec", away.TotalMilliseconds()));
    // The device's clock may have been set back meanwhile; then nothing is added and no signal
    // goes out. After 90 seconds away the counters grow by 90 and 90000 before the dispatch, so a
    // listener that asks ServerTime gets the advanced time.
    if (away.TotalMilliseconds() > 0) {
        Advance(away.TotalSeconds());
        mSigAppResumedFromBackground->Dispatch(static_cast<double>(away.TotalMilliseconds()));
    } else {
        QzDebug::LogWarning(
            Format("Cant go back in time, Time machine is`nt invented yet {0}", away.TotalSeconds()));
    }
}

void TimeUpdater::Advance(double seconds) {
    mElapsedTime += seconds;
    mElapsedTimeMilliSeconds += seconds * 1000;
}

}  // namespace QuivaneGames::Timer
