#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Namespaces.h"
#include "foundation/time/DateTime.h"

namespace QuivaneGames {

/// Names, display texts and counts of a date. The examples are for Monday, 5 January 2026, 9:05.
class DateTimeExtensions {
public:
    static std::string GetDayName(DateTime dateTime) { return dateTime.ToString("dddd"); }
    static std::string GetAbbreviatedDayName(DateTime dateTime) { return dateTime.ToString("ddd"); }
    static std::string GetShortestDayName(DateTime dateTime) { return GetDayName(dateTime).substr(0, 2); }
    static std::string GetMonthName(DateTime dateTime) { return dateTime.ToString("MMMM"); }
    static std::string GetAbbreviatedMonthName(DateTime dateTime) { return dateTime.ToString("MMM"); }

    /// "Mon, Jan, 5".
    static std::string Format(DateTime dateTime) { return dateTime.ToString("ddd, MMM, d"); }
    /// "Mon, Jan 5 9:5".
    static std::string FormatWithTime(DateTime dateTime) { return dateTime.ToString("ddd, MMM d H:m"); }
    /// "Jan 5, 2026 9:5".
    static std::string FormatWithTime2(DateTime dateTime) { return dateTime.ToString("MMM d, yyy H:m"); }
    /// "5, Jan 2026".
    static std::string FormatWithDate(DateTime dateTime) { return dateTime.ToString("d, MMM yyy"); }
    /// "Mon, Jan 5, 2026".
    static std::string FormatWithDateAndYear(DateTime dateTime) {
        return dateTime.ToString("ddd, MMM d, yyy");
    }
    /// "Mon, Jan 5, 2026, 09:05 AM".
    static std::string FormatWithDateYearAndTime(DateTime dateTime);
    /// "2026-01-05 09:05:00.000".
    static std::string FormatDateTimeWithMS(DateTime dateTime);

    /// Of the current local time.
    static std::string DebugTimeStamp() { return DateTime::Now().ToString("HH:mm:ss.fff"); }
    static std::string DebugDateTimeStamp() { return FormatDateTimeWithMS(DateTime::Now()); }

    static DateTime ToTime(std::string_view time, std::string_view format = "HH:mm:ss");
    /// Whole years up to today; it grows on the birthday itself.
    static int GetAge(DateTime dateOfBirth);

    /// Counted from midnight of 1 January 1970 on the value's own clock, truncated toward zero.
    static std::int64_t GetEpochTime(DateTime dateTime) {
        return GetEpochTimeInMilliseconds(dateTime) / 1000;
    }
    static std::int64_t GetEpochTimeInMilliseconds(DateTime dateTime = DateTime::Now());
};

}  // namespace QuivaneGames
