#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// A length of time, to the millisecond. The parts of a negative span are negative or zero.
class TimeSpan {
public:
    constexpr TimeSpan() = default;

    /// Rounds to the nearest millisecond. Raises std::invalid_argument for NaN and std::overflow_error
    /// beyond some 29,000 years.
    static TimeSpan FromSeconds(double seconds);
    static constexpr TimeSpan FromMilliseconds(std::int64_t milliseconds) { return TimeSpan(milliseconds); }

    int Days() const { return static_cast<int>(mMilliseconds / 86'400'000); }
    int Hours() const { return static_cast<int>(mMilliseconds / 3'600'000 % 24); }
    int Minutes() const { return static_cast<int>(mMilliseconds / 60'000 % 60); }
    int Seconds() const { return static_cast<int>(mMilliseconds / 1000 % 60); }
    int Milliseconds() const { return static_cast<int>(mMilliseconds % 1000); }

    std::int64_t TotalMilliseconds() const { return mMilliseconds; }
    double TotalSeconds() const { return static_cast<double>(mMilliseconds) / 1000; }

    /// "[-][d.]hh:mm:ss[.fff]".
    std::string ToString() const;

    auto operator<=>(const TimeSpan&) const = default;

private:
    explicit constexpr TimeSpan(std::int64_t milliseconds) : mMilliseconds(milliseconds) {}

    std::int64_t mMilliseconds = 0;
};

/// A calendar date and time of the years 1 to 9999, to the millisecond, with no time zone attached.
/// Whatever would leave that range raises std::out_of_range.
///
/// Patterns are made of yyyy yy, MMMM MMM MM M, dddd ddd dd d, HH H, hh h, mm m, ss s, f to fff, tt t and
/// literal text ('quoted' where it holds such letters). The single letters d, D, g, G, s, t and T, and the
/// empty pattern (G), stand for the culture's usual forms.
class DateTime {
public:
    /// The first moment of the year 1.
    DateTime();
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    /// The device's clock, in its own time zone.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }
    /// 1970-01-01 00:00:00.
    static DateTime UnixEpoch() { return {1970, 1, 1}; }
    static int DaysInMonth(int year, int month);

    /// Raises FormatError unless the whole text fits the pattern. Without a date part the date is today's.
    static DateTime ParseExact(std::string_view text, std::string_view pattern);
    /// Reads the general form and the ISO 8601 forms; raises FormatError for anything else.
    static DateTime Parse(std::string_view text);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    /// 0 is Sunday.
    int DayOfWeek() const;
    /// Midnight of the same day.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return *this - Date(); }

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400); }
    /// A day that the new month lacks becomes that month's last.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }
    /// Takes this as UTC and gives the same instant in the device's time zone.
    DateTime ToLocalTime() const;

    std::string ToString(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const;
    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t mMillisecondsSince1970;
};

}  // namespace QuivaneGames
