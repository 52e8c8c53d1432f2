#pragma once

#include <cstdint>
#include <string>

#include "foundation/Namespaces.h"
#include "foundation/time/DateTime.h"

namespace QuivaneGames {

/// Countdown texts, and conversions of seconds since 1970.
class TimeUtilities {
public:
    /// "1d 2h 3m", "02h:03m:04s", "03m:04s" or "04s".
    static std::string GetTimerString(double seconds);
    /// As GetTimerStringFull.
    static std::string GetTimerString(int seconds);
    /// "1d 2h 3m", "02h 03m", "03m:04s" or "04s".
    static std::string GetTimerString(TimeSpan span);
    /// "Mar 5, 2024".
    static std::string GetTimerString(DateTime date);
    /// "1d 2h 3m" or "02:03:04".
    static std::string GetStandardTimerString(double seconds);
    /// "02:03:04"; whole days are dropped.
    static std::string GetTimerStringFull(double seconds);
    /// "1d 2h", "02h 03m", "02h", "03m:04s", "03m" or "04s".
    static std::string GetTimerStringShort(double seconds);
    /// "1d 2h", "02h 03m", "02h" or "03m".
    static std::string GetTimerStringShortWithoutSeconds(std::int64_t seconds);
    /// The two largest parts: "1:2", "02:03" or "03:04".
    static std::string GetTimerStringShortNoAbbreviations(double seconds);

    /// In UTC.
    static DateTime GetEpoch2DateTime(double seconds);
    static DateTime GetEpoch2LocalDateTime(double seconds);
    /// The UTC date in its short form.
    static std::string GetEpoch2String(std::int64_t seconds);
    static TimeSpan GetEpoch2TimeSpan(std::int64_t seconds);
    /// Of the current UTC time.
    static std::int64_t GetEpochTime();
    static std::int64_t GetEpochTime(DateTime date);
    static std::int64_t SecondsToMinutes(std::int64_t seconds);
};

}  // namespace QuivaneGames
