#include "ui/widgets/UiTimer.h"

#include <cmath>

#include "app/ServerTime.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Text.h"
#include "foundation/QzDebug.h"
#include "foundation/time/TimeUtilities.h"
#include "ui/core/UiItem.h"

namespace QuivaneGames::UI {

void UiTimer::Describe(engine::Type<UiTimer>& type) {
    type.Extends<engine::Component>()
        .Field("_TextItem", &UiTimer::_TextItem)
        .Field("_TimeFormat", &UiTimer::_TimeFormat)
        .Field("_DefaultColor", &UiTimer::_DefaultColor)
        .Field("_WarningColor", &UiTimer::_WarningColor)
        .Field("_WarningTime", &UiTimer::_WarningTime)
        .Field("_WarningSFX", &UiTimer::_WarningSFX)
        .Method("UpdateLocalTimer", &UiTimer::UpdateLocalTimer)
        .Method("UpdateServerTimer", &UiTimer::UpdateServerTimer)
        .Method("UpdateCachedServerTimer", &UiTimer::UpdateCachedServerTimer)
        .Method("UpdateExpiryTime", &UiTimer::UpdateExpiryTime);
}

void UiTimer::StartTimer(std::int64_t expiryTime, TimerUsage timerusage, Handler complete, TickHandler tick,
                         Handler pause) {
    Owner()->SetActive(true);
    if (_TextItem) {
        _TextItem->Owner()->SetActive(true);
        SetColor(false);
    } else {
        QzDebug::LogWarning("Text Component is missing in UiTimer component. Object:" + Name(),
                            QzDebug::Mask::Game);
    }
    OnComplete = std::move(complete);
    OnTimerTick = std::move(tick);
    OnPaused = std::move(pause);
    mElapsedTime = 0;
    mTimerUsage = timerusage;
    mCachedServerTime = ServerTime::pCurrentTime();
    mExpiryTime =
        static_cast<double>(expiryTime) + (timerusage == TimerUsage::LocalTime ? 0 : mCachedServerTime);
    mShowingWarningTime = false;
    // A countdown started on the way back has not been away.
    mCountingWhileAway = false;
    SetEnabled(true);
    // Under a parent that has never been active the widget has not woken, but it ticks all the same.
    ListenToTripsAway();
    ScheduleTick();
}

void UiTimer::StartTimer(std::int64_t expiryTime, bool useServerTime, Handler complete, TickHandler tick,
                         Handler pause) {
    StartTimer(expiryTime, useServerTime ? TimerUsage::ServerTime : TimerUsage::LocalTime,
               std::move(complete), std::move(tick), std::move(pause));
}

void UiTimer::PauseTimer(bool pause) {
    SetEnabled(!pause);
    if (!pause) {
        ScheduleTick();
        return;
    }
    CancelCalls();
    if (mTimerUsage == TimerUsage::ServerTime) {
        CallRepeating("UpdateExpiryTime", 1, 1);
    }
    OnPaused(this);
}

void UiTimer::StopTimer() {
    SetEnabled(false);
    _WarningSFX.Stop();
    CancelCalls();
}

void UiTimer::SetText(const std::string& text) {
    if (_TextItem && !text.empty()) {
        _TextItem->SetText(text);
    }
}

void UiTimer::SetColor(bool isWarning) {
    if (_TextItem && _TextItem->_TextItem) {
        _TextItem->_TextItem->SetColor(isWarning ? _WarningColor : _DefaultColor);
    }
}

double UiTimer::GetRemainingTime() const {
    switch (mTimerUsage) {
        case TimerUsage::ServerTime:
            return mExpiryTime - ServerTime::pCurrentTime();
        case TimerUsage::CachedServerTime:
            return mExpiryTime - mCachedServerTime;
        default:
            return mExpiryTime - std::trunc(mElapsedTime);
    }
}

void UiTimer::OnCreate() {
    ListenToTripsAway();
}

void UiTimer::OnDestroy() {
    engine::Runtime::PauseChanged().Remove({this, &UiTimer::OnAppPaused});
}

void UiTimer::ListenToTripsAway() {
    // Heard also while the timer's object is inactive: a return that went unheard would leave the next
    // one measuring from this leave. Once, however often this is called.
    const engine::Callback<bool> listener{this, &UiTimer::OnAppPaused};
    engine::Runtime::PauseChanged().Remove(listener);
    engine::Runtime::PauseChanged().Add(listener);
}

void UiTimer::OnAppPaused(bool paused) {
    // The server clock makes up for the time away by itself; a paused, stopped or expired timer keeps
    // its time. Whether the time away counts is decided at the leave: on return a listener of the resume
    // signal may already have paused, resumed or hidden the timer.
    if (paused) {
        mCountingWhileAway = mTimerUsage != TimerUsage::ServerTime && !IsPaused();
        mMinimisedTime = DateTime::Now();
        return;
    }
    if (!std::exchange(mCountingWhileAway, false)) {
        return;
    }
    const double away = std::max(0.0, (DateTime::Now() - mMinimisedTime).TotalSeconds());
    if (mTimerUsage == TimerUsage::CachedServerTime) {
        mCachedServerTime += away;
    } else {
        mElapsedTime += static_cast<float>(away);
    }
}

void UiTimer::ScheduleTick() {
    constexpr std::array kTargets{"UpdateLocalTimer", "UpdateServerTimer", "UpdateCachedServerTimer"};
    CancelCalls();
    CallRepeating(kTargets.at(static_cast<int>(mTimerUsage)), 0, 1);
}

void UiTimer::UpdateLocalTimer() {
    if (IsEnabled()) {
        mElapsedTime += 1;
    }
    Tick(mExpiryTime - mElapsedTime);
}

void UiTimer::UpdateCachedServerTimer() {
    Tick(GetRemainingTime());
    mCachedServerTime += 1;
}

void UiTimer::Tick(double remaining) {
    ShowTime(remaining);
    OnTimerTick(this, remaining);
}

void UiTimer::ShowTime(double remaining) {
    // Also past the expiry: ticks rarely land on it, and a finished countdown must not go on showing a
    // second.
    if (_TextItem) {
        _TextItem->SetText(TimeText(std::max(remaining, 0.0)));
    }
    if (remaining >= 0 && remaining <= _WarningTime && !std::exchange(mShowingWarningTime, true)) {
        SetColor(true);
        _WarningSFX.Play();
    }
    if (remaining <= 0) {
        Expire();
    }
}

std::string UiTimer::TimeText(double remaining) const {
    const double seconds = std::nearbyint(static_cast<float>(remaining));
    switch (_TimeFormat) {
        case TimeFormat::Short:
            return TimeUtilities::GetTimerStringShort(seconds);
        case TimeFormat::ShortNoAbbreviations:
            return TimeUtilities::GetTimerStringShortNoAbbreviations(seconds);
        case TimeFormat::Standard:
            return TimeUtilities::GetStandardTimerString(seconds);
        case TimeFormat::SmartTimer:
            return TimeUtilities::GetTimerString(seconds);
        default:
            return {};
    }
}

void UiTimer::Expire() {
    StopTimer();
    OnComplete(this);
    OnComplete = nullptr;
    OnPaused = nullptr;
    OnTimerTick = nullptr;
}

}  // namespace QuivaneGames::UI
