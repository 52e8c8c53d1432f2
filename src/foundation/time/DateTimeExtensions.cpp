/*
 * Small conversions on top of DateTime: fixed formats, exact parsing, ages and epoch milliseconds.
 */
#include "foundation/time/DateTimeExtensions.h"

namespace QuivaneGames {

std::string DateTimeExtensions::FormatWithDateYearAndTime(DateTime dateTime) {
    return FormatWithDateAndYear(dateTime) + dateTime.ToString(", hh:mm tt");
}

std::string DateTimeExtensions::FormatDateTimeWithMS(DateTime dateTime) {
    return dateTime.ToString("yyyy-MM-dd HH:mm:ss.fff");
}

DateTime DateTimeExtensions::ToTime(std::string_view time, std::string_view format) {
    return DateTime::ParseExact(time, format);
}

int DateTimeExtensions::GetAge(DateTime dateOfBirth) {
    // Dates become numbers like 20240615, so dividing the difference by 10000 leaves full years:
    // for a birth on 20000615, the day before the birthday gives 239999 and 23, the birthday
    // 240000 and 24.
    const auto asNumber = [](DateTime date) { return date.Year() * 10000 + date.Month() * 100 + date.Day(); };
    return (asNumber(DateTime::Today()) - asNumber(dateOfBirth)) / 10000;
}

std::int64_t DateTimeExtensions::GetEpochTimeInMilliseconds(DateTime dateTime) {
    return (dateTime - DateTime::UnixEpoch()).TotalMilliseconds();
}

}  // namespace QuivaneGames
