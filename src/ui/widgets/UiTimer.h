#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "content/audio/AudioVars.h"
#include "engine/scene/Component.h"
#include "foundation/time/DateTime.h"

namespace QuivaneGames::UI {

class UiItem;

/// A countdown text that ticks once a second and warns, once, in colour and sound. It is enabled while it
/// runs.
class UiTimer : public engine::Component {
public:
    enum class TimeFormat { None, Short, ShortNoAbbreviations, Standard, SmartTimer };

    enum class TimerUsage {
        /// The timer counts its own ticks, the first one included.
        LocalTime,
        /// It follows the server clock, also when that is corrected.
        ServerTime,
        /// It reads the server clock once and counts on from there.
        CachedServerTime
    };

    using Handler = engine::Callback<engine::Ref<UiTimer>>;
    /// Also takes the seconds that remain.
    using TickHandler = engine::Callback<engine::Ref<UiTimer>, double>;

    static void Describe(engine::Type<UiTimer>& type);

    /// Starts afresh from any state and counts down `expiryTime` seconds. The tick that expires the timer is
    /// reported to `complete` only; after that call all three callbacks are dropped.
    void StartTimer(std::int64_t expiryTime, TimerUsage timerusage, Handler complete = {},
                    TickHandler tick = {}, Handler pause = {});
    void StartTimer(std::int64_t expiryTime, bool useServerTime, Handler complete = {}, TickHandler tick = {},
                    Handler pause = {});
    void PauseTimer(bool pause);
    /// The callbacks stay set.
    void StopTimer();

    /// Shows the remaining time now, with the warning and the expiry if they are due.
    void SetTime() { ShowTime(GetRemainingTime()); }
    /// An empty text is ignored.
    void SetText(const std::string& text);
    void SetColor(bool isWarning);
    void ClearOnCompleteCallback() { OnComplete = nullptr; }
    void ClearOnTickCallback() { OnTimerTick = nullptr; }

    double GetRemainingTime() const;
    bool IsPaused() const { return !IsEnabled(); }
    bool IsTimeExpired() const { return GetRemainingTime() <= 0; }

    engine::Ref<UiItem> _TextItem;
    TimeFormat _TimeFormat = TimeFormat::None;
    engine::Color _DefaultColor;
    engine::Color _WarningColor{1, 0, 0, 1};
    int _WarningTime = std::numeric_limits<int>::max();
    AudioVars _WarningSFX;

    Handler OnComplete;
    /// Hears `PauseTimer(true)`, not the application going to the background.
    Handler OnPaused;
    TickHandler OnTimerTick;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ListenToTripsAway();
    void ScheduleTick();
    void UpdateLocalTimer();
    void UpdateServerTimer() { Tick(GetRemainingTime()); }
    void UpdateCachedServerTimer();
    void UpdateExpiryTime() { mExpiryTime += 1; }
    void OnAppPaused(bool paused);
    void Tick(double remaining);
    void ShowTime(double remaining);
    std::string TimeText(double remaining) const;
    void Expire();

    /// The duration on the local clock, otherwise the server time of the expiry.
    double mExpiryTime = 0;
    float mElapsedTime = 0;
    bool mShowingWarningTime = false;
    TimerUsage mTimerUsage = TimerUsage::LocalTime;
    double mCachedServerTime = 0;
    DateTime mMinimisedTime;
    /// The timer was counting on its own clock when the application last left.
    bool mCountingWhileAway = false;
};

}  // namespace QuivaneGames::UI
