/*
 * Covers countdown texts, calendar arithmetic, date patterns and times of day. The Dates tests run
 * on the fixture's clock, so ages, today's date and time stamps have fixed results. The countdown
 * and time-of-day tests take what they need as arguments and use no fixture.
 */
#include "foundation/Errors.h"
#include "foundation/FileUtilities.h"
#include "foundation/Utilities.h"
#include "foundation/time/DateTimeExtensions.h"
#include "foundation/time/QVTime.h"
#include "foundation/time/TimeUtilities.h"
#include "support/EngineTest.h"

namespace QuivaneGames {
namespace {

/// The clock starts at 2026-01-01 12:00:00 UTC.
using Dates = test::EngineTest;

TEST(CountdownTexts, ShowTheLargestParts) {
    struct Case {
        double seconds;
        const char* smart;
        const char* standard;
        const char* brief;
        const char* digits;
    };
    // Seconds are rounded to milliseconds and then cut: 59.4 shows 59, but 59.9996 becomes 60.000
    // and shows a minute. From one day on, the layout changes: 90,000 is 86,400 + 3,600, or one
    // day and one hour. The digits alone are ambiguous, as "01:00" stands for both a minute and an
    // hour.
    const Case cases[] = {
        {-5, "-05s", "00:00:-05", "-05s", "00:-05"},
        {59.4, "59s", "00:00:59", "59s", "00:59"},
        {59.9996, "01m:00s", "00:01:00", "01m", "01:00"},
        {125, "02m:05s", "00:02:05", "02m:05s", "02:05"},
        {3600, "01h:00m:00s", "01:00:00", "01h", "01:00"},
        {3725, "01h:02m:05s", "01:02:05", "01h 02m", "01:02"},
        {90'000, "1d 1h 0m", "1d 1h 0m", "1d 1h", "1:1"},
    };
    for (const Case& expected : cases) {
        EXPECT_EQ(TimeUtilities::GetTimerString(expected.seconds), expected.smart);
        EXPECT_EQ(TimeUtilities::GetStandardTimerString(expected.seconds), expected.standard);
        EXPECT_EQ(TimeUtilities::GetTimerStringShort(expected.seconds), expected.brief);
        EXPECT_EQ(TimeUtilities::GetTimerStringShortNoAbbreviations(expected.seconds), expected.digits);
    }
    // An int argument selects another overload than the doubles above, and this one leaves out the
    // whole day.
    EXPECT_EQ(TimeUtilities::GetTimerString(90'000), "01:00:00");
    EXPECT_EQ(TimeUtilities::GetTimerStringShortWithoutSeconds(59), "00m");
    EXPECT_THROW(TimeUtilities::GetTimerString(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeUtilities::GetTimerString(1e18), std::overflow_error);
}

TEST_F(Dates, FollowTheCalendar) {
    EXPECT_EQ(TimeUtilities::GetEpoch2DateTime(1'709'208'000.25), DateTime(2024, 2, 29, 12, 0, 0, 250));
    EXPECT_EQ(TimeUtilities::GetEpoch2String(-1), "12/31/1969");
    EXPECT_EQ(TimeUtilities::GetEpochTime(DateTime(1969, 12, 31, 23, 59, 59)), -1);
    // Thirteen months on is February 2025, which has no 31st, so the day drops to 28 and the time
    // stays.
    EXPECT_EQ(DateTime(2024, 1, 31, 8).AddMonths(13), DateTime(2025, 2, 28, 8));
    // The clock stands at 1 January 2026: a birthday today counts already, one tomorrow does not.
    EXPECT_EQ(DateTimeExtensions::GetAge(DateTime(2008, 1, 1)), 18);
    EXPECT_EQ(DateTimeExtensions::GetAge(DateTime(2008, 1, 2)), 17);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(TimeUtilities::GetEpoch2DateTime(1e11 * 3), std::out_of_range);
}

TEST_F(Dates, AreWrittenAndReadInPatterns) {
    const DateTime monday(2026, 1, 5, 0, 5, 3, 20);
    EXPECT_EQ(DateTimeExtensions::FormatWithTime(monday), "Mon, Jan 5 0:5");
    EXPECT_EQ(DateTimeExtensions::FormatWithDateYearAndTime(monday), "Mon, Jan 5, 2026, 12:05 AM");
    EXPECT_EQ(TimeUtilities::GetTimerString(monday), "Jan 5, 2026");
    for (const char* pattern : {"yyyy-MM-dd HH:mm:ss.fff", "dddd 'the' d MMMM yy, h:m:s.ff tt"}) {
        // The 20 milliseconds survive even ".ff", which writes hundredths as "02", and "tt" turns
        // 12 back into hour 0.
        EXPECT_EQ(DateTime::ParseExact(monday.ToString(pattern), pattern), monday) << pattern;
    }
    EXPECT_EQ(DateTimeExtensions::ToTime("10:30:15"), DateTime(2026, 1, 1, 10, 30, 15));
    for (const char* bad : {"10:30", "1:30:15", "25:00:00", "10:30:15 "}) {
        EXPECT_THROW(DateTimeExtensions::ToTime(bad), FormatError) << bad;
    }
}

TEST_F(Dates, LocalStampsFollowTheDevicesZone) {
    mClock.SetUtcOffset(std::chrono::minutes(330));
    EXPECT_EQ(DateTimeExtensions::DebugDateTimeStamp(), "2026-01-01 17:30:00.000");
    EXPECT_EQ(FileUtilities::GetTimeStamp("DeviceLog.txt"), "DeviceLog-1-1-2026(17-30).txt");
    // The milliseconds count the local reading, 17:30, as if it were UTC, so they run 19,800
    // seconds ahead.
    EXPECT_EQ(DateTimeExtensions::GetEpochTimeInMilliseconds() / 1000 - TimeUtilities::GetEpochTime(),
              330 * 60);

    DateTime firstLaunch;
    EXPECT_FALSE(Utilities::GetFirstLaunchDate(firstLaunch));
    Utilities::SetFirstLaunchDate();
    EXPECT_TRUE(Utilities::GetFirstLaunchDate(firstLaunch));
    // The stored date is in UTC: 12:00, not the local 17:30.
    EXPECT_EQ(firstLaunch, DateTime(2026, 1, 1, 12));
}

TEST(TimeOfDay, ParsesLooselyButChecksWhatIsSet) {
    EXPECT_EQ(QVTime("10:30").ToString(), "10:30:00");
    // Parsing goes by the pattern's positions and accepts 99 hours; SetHours below does check the
    // range.
    EXPECT_EQ(QVTime("15-99", "ss-HH").ToString(), "99:00:15");
    EXPECT_THROW(QVTime("ab:30"), std::invalid_argument);
    EXPECT_THROW(QVTime("10:3"), std::out_of_range);
    EXPECT_EQ(QVTime(0, 30, 0).ToString12HourFormat(), "12:30 AM");
    EXPECT_EQ(QVTime(12, 0, 0).ToString12HourFormat(), "12:00 PM");

    QVTime time(14, 5, 9);
    EXPECT_THROW(time.SetHours(24), std::invalid_argument);
    // The refused 24 leaves the hour at 14. The 9 seconds are not carried over.
    EXPECT_EQ(time.ToDateTime(DateTime(2024, 3, 5)), DateTime(2024, 3, 5, 14, 5));
}

}  // namespace
}  // namespace QuivaneGames
