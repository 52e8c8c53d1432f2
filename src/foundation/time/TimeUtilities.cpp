/*
 * Turns second counts and spans into short texts, and seconds since 1970 into dates and back. The
 * text methods split a count into days, hours, minutes and seconds through TimeSpan, then pick a
 * layout by the largest part that is above zero. Parts below the chosen layout are cut off, not
 * rounded. The class holds no state, so calls can come in any order.
 */
#include "foundation/time/TimeUtilities.h"

#include "foundation/text/Format.h"
#include "foundation/time/DateTimeExtensions.h"

namespace QuivaneGames {
namespace {

std::string DaysHoursMinutes(TimeSpan span) {
    return Format("{0:D1}d {1:D1}h {2:D1}m", span.Days(), span.Hours(), span.Minutes());
}

std::string HoursMinutes(TimeSpan span) {
    return Format("{0:D2}h {1:D2}m", span.Hours(), span.Minutes());
}

// 184 seconds give "03m:04s", 45 give "45s" and zero gives "00s".
std::string BelowAnHour(TimeSpan span) {
    return span.Minutes() > 0 ? Format("{0:D2}m:{1:D2}s", span.Minutes(), span.Seconds())
                              : Format("{0:D2}s", span.Seconds());
}

bool HasDaysOrHours(TimeSpan span) {
    return span.Days() > 0 || span.Hours() > 0;
}

// The hours stay even when zero, so exactly one day is "1d 0h". Below an hour only minutes remain,
// so 45 seconds become "00m".
std::string ShortWithoutSeconds(TimeSpan span) {
    if (span.Days() > 0) {
        return Format("{0:D1}d {1:D1}h", span.Days(), span.Hours());
    }
    if (span.Hours() > 0) {
        return span.Minutes() != 0 ? HoursMinutes(span) : Format("{0:D2}h", span.Hours());
    }
    return Format("{0:D2}m", span.Minutes());
}

}  // namespace

std::string TimeUtilities::GetTimerString(double seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    // Only the range from one hour up to a day is handled here, because the TimeSpan overload
    // would drop its seconds. 7384.0 gives "02h:03m:04s", while the same span passed directly
    // gives "02h 03m".
    if (span.Days() <= 0 && span.Hours() > 0) {
        return Format("{0:D2}h:{1:D2}m:{2:D2}s", span.Hours(), span.Minutes(), span.Seconds());
    }
    return GetTimerString(span);
}

// The argument's type selects the layout: 7384 gives "02:03:04" here, but 7384.0 takes the
// overload with unit letters.
std::string TimeUtilities::GetTimerString(int seconds) {
    return GetTimerStringFull(seconds);
}

std::string TimeUtilities::GetTimerString(TimeSpan span) {
    if (span.Days() > 0) {
        return DaysHoursMinutes(span);
    }
    return span.Hours() > 0 ? HoursMinutes(span) : BelowAnHour(span);
}

std::string TimeUtilities::GetTimerString(DateTime date) {
    return Format("{0:MMM} {1}, {2}", date, date.Day(), date.Year());
}

std::string TimeUtilities::GetStandardTimerString(double seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    // GetTimerStringFull is used only without whole days, so the days it leaves out are not lost
    // here.
    return span.Days() > 0 ? DaysHoursMinutes(span) : GetTimerStringFull(seconds);
}

std::string TimeUtilities::GetTimerStringFull(double seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    // Hours() is the part left after whole days, so 90000 seconds, or 25 hours, print as
    // "01:00:00".
    return Format("{0:D2}:{1:D2}:{2:D2}", span.Hours(), span.Minutes(), span.Seconds());
}

std::string TimeUtilities::GetTimerStringShort(double seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    // 180 seconds shorten to "03m", while 184 keep "03m:04s". Requiring a minute above zero sends
    // an empty span to "00s" instead of "00m".
    const bool wholeMinutes = span.Minutes() > 0 && span.Seconds() == 0;
    return HasDaysOrHours(span) || wholeMinutes ? ShortWithoutSeconds(span) : BelowAnHour(span);
}

std::string TimeUtilities::GetTimerStringShortWithoutSeconds(std::int64_t seconds) {
    return ShortWithoutSeconds(GetEpoch2TimeSpan(seconds));
}

std::string TimeUtilities::GetTimerStringShortNoAbbreviations(double seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    if (span.Days() > 0) {
        return Format("{0:D1}:{1:D1}", span.Days(), span.Hours());
    }
    // Without unit letters the text alone is ambiguous: 7380 seconds and 123 seconds both print
    // "02:03".
    return span.Hours() > 0 ? Format("{0:D2}:{1:D2}", span.Hours(), span.Minutes())
                            : Format("{0:D2}:{1:D2}", span.Minutes(), span.Seconds());
}

DateTime TimeUtilities::GetEpoch2DateTime(double seconds) {
    return DateTime::UnixEpoch().AddSeconds(seconds);
}

DateTime TimeUtilities::GetEpoch2LocalDateTime(double seconds) {
    return GetEpoch2DateTime(seconds).ToLocalTime();
}

std::string TimeUtilities::GetEpoch2String(std::int64_t seconds) {
    return GetEpoch2DateTime(static_cast<double>(seconds)).ToString("d");
}

TimeSpan TimeUtilities::GetEpoch2TimeSpan(std::int64_t seconds) {
    return TimeSpan::FromSeconds(static_cast<double>(seconds));
}

std::int64_t TimeUtilities::GetEpochTime() {
    // The count is taken on the value's own clock, so a local time here would shift the result by
    // the zone's offset.
    return GetEpochTime(DateTime::UtcNow());
}

std::int64_t TimeUtilities::GetEpochTime(DateTime date) {
    return DateTimeExtensions::GetEpochTime(date);
}

std::int64_t TimeUtilities::SecondsToMinutes(std::int64_t seconds) {
    return seconds / 60;
}

}  // namespace QuivaneGames
