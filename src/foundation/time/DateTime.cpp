/*
 * Holds a date as one count of milliseconds from 1970 and works out the calendar fields on demand.
 * Writing and reading both break a pattern into the same elements: ToString writes them one after
 * another, while PatternReader uses up the text from the front and builds the date at the end. The
 * constructor and operator+ check the range, so parsing, adding months and shifting to local time
 * all pass through those checks.
 */
#include "foundation/time/DateTime.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Time.h"
#include "foundation/Errors.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

namespace chrono = std::chrono;

// The first and last moments of the years 1 to 9999, counted from 1970; both are allowed values.
constexpr std::int64_t kFirstMillisecond = -62'135'596'800'000;
constexpr std::int64_t kLastMillisecond = 253'402'300'799'999;
// Times 1000 this stays far below the limit of std::int64_t, so the rounding in FromSeconds cannot
// overflow.
constexpr double kLongestSpanSeconds = 922'337'203'685.0;
constexpr std::size_t kAbbreviationLength = 3;

constexpr std::array<std::string_view, 12> kMonthNames{"January",   "February", "March",    "April",
                                                       "May",       "June",     "July",     "August",
                                                       "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 2> kDesignators{"AM", "PM"};

chrono::sys_days DayOf(std::int64_t milliseconds) {
    // Rounds down, not towards zero, so that -1 ms belongs to 1969-12-31 and the time of day is
    // never negative.
    return chrono::floor<chrono::days>(
        chrono::sys_time<chrono::milliseconds>(chrono::milliseconds(milliseconds)));
}

std::int64_t MillisecondsOf(chrono::sys_days day) {
    return chrono::milliseconds(day.time_since_epoch()).count();
}

// Both ends are allowed. PatternReader::Read catches this exception type to turn impossible fields
// into a failed read.
void RequireRange(std::int64_t value, std::int64_t first, std::int64_t last) {
    if (value < first || value > last) {
        throw std::out_of_range("The values do not describe a date and time that can be represented.");
    }
}

/// A run of one pattern letter, or one literal character (count 0).
struct Element {
    char symbol;
    std::size_t count;
};

std::string_view ExpandStandard(std::string_view pattern) {
    constexpr std::array<std::array<std::string_view, 2>, 8> kForms{{{"", "M/d/yyyy h:mm:ss tt"},
                                                                     {"G", "M/d/yyyy h:mm:ss tt"},
                                                                     {"g", "M/d/yyyy h:mm tt"},
                                                                     {"d", "M/d/yyyy"},
                                                                     {"D", "dddd, MMMM d, yyyy"},
                                                                     {"t", "h:mm tt"},
                                                                     {"T", "h:mm:ss tt"},
                                                                     {"s", "yyyy-MM-ddTHH:mm:ss"}}};
    for (const auto& [letter, form] : kForms) {
        if (pattern == letter) {
            return form;
        }
    }
    // A single letter without an entry, such as "M", is used as an ordinary pattern.
    return pattern;
}

std::vector<Element> ElementsOf(std::string_view pattern) {
    constexpr std::string_view kLetters = "yMdHhmsft";
    pattern = ExpandStandard(pattern);
    std::vector<Element> elements;
    bool quoted = false;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char symbol = pattern[at];
        // Quotes give no element themselves; after an unclosed one the rest is literal.
        if (symbol == '\'') {
            // Tested before `quoted`, so a backslash also escapes inside quotes. As the last
            // character it stands for itself.
            quoted = !quoted;
        } else if (symbol == '\\' && at + 1 < pattern.size()) {
            elements.push_back({pattern[++at], 0});
        } else if (quoted || kLetters.find(symbol) == std::string_view::npos) {
            elements.push_back({symbol, 0});
        } else {
            const std::size_t count = std::min(pattern.find_first_not_of(symbol, at), pattern.size()) - at;
            elements.push_back({symbol, count});
            // The loop adds the last step itself: for "yyyy-MM" the run of four moves `at` to 3,
            // and the next round sees the '-'.
            at += count - 1;
        }
    }
    return elements;
}

std::string_view Shortened(std::string_view name, std::size_t letterCount) {
    // Up to three letters ask for that many characters, so "MMM" gives "Jan" and "t" gives "A";
    // four or more give the whole name.
    return letterCount > kAbbreviationLength ? name : name.substr(0, letterCount);
}

std::string WriteElement(DateTime value, Element element) {
    const std::size_t count = element.count;
    const auto padded = [count](int number) { return fmt::format("{:0{}}", number, count); };
    const auto named = [count](std::span<const std::string_view> names, int index) {
        return std::string(Shortened(names[static_cast<std::size_t>(index)], count));
    };
    // Literals are sent to the default branch, or else a quoted 'd' would be written as the day.
    switch (count == 0 ? '\0' : element.symbol) {
        case 'y':
            return padded(count <= 2 ? value.Year() % 100 : value.Year());
        case 'M':
            return count <= 2 ? padded(value.Month()) : named(kMonthNames, value.Month() - 1);
        case 'd':
            return count <= 2 ? padded(value.Day()) : named(kDayNames, value.DayOfWeek());
        case 'H':
            return padded(value.Hour());
        case 'h':
            // Hours run from 12 over 1 to 11: 0 gives 11 % 12 + 1 = 12, 12 gives 23 % 12 + 1 = 12
            // and 13 gives 24 % 12 + 1 = 1.
            return padded((value.Hour() + 11) % 12 + 1);
        case 'm':
            return padded(value.Minute());
        case 's':
            return padded(value.Second());
        case 'f':
            // Cuts without rounding: 45 ms becomes "0450000", of which "f" takes "0", "ff" "04"
            // and "fff" "045". More than seven letters still give seven digits.
            return fmt::format("{:03}0000", value.Millisecond()).substr(0, count);
        case 't':
            return named(kDesignators, value.Hour() / 12);
        default:
            return {element.symbol};
    }
}

/// Walks a text along a pattern and collects the fields.
class PatternReader {
public:
    // Keeps a view, so the text must outlive the reader. A reader serves one Read, since position,
    // fields and failure carry over; Parse makes a new one for each pattern.
    explicit PatternReader(std::string_view text) : mRest(text) {}

    std::optional<DateTime> Read(std::string_view pattern) {
        for (const Element element : ElementsOf(pattern)) {
            ReadElement(element);
        }
        // Text left over after the last element is a failure too.
        if (mFailed || !mRest.empty()) {
            return std::nullopt;
        }
        const bool hasDate = mYear || mMonth || mDay;
        // With some date part read, the missing ones become this year, January and the 1st; with
        // none, as for "HH:mm", the date is today's.
        const DateTime fallback = hasDate ? DateTime(DateTime::Today().Year(), 1, 1) : DateTime::Today();
        try {
            // The constructor rejects what the digits alone allow, such as February 31. With a
            // designator, 12 AM gives 12 % 12 + 0 = 0, 12 PM gives 0 + 12 = 12 and 3 PM gives 15.
            return DateTime(mYear.value_or(fallback.Year()), mMonth.value_or(fallback.Month()),
                            mDay.value_or(fallback.Day()), mHalfOfDay ? mHour % 12 + *mHalfOfDay * 12 : mHour,
                            mMinute, mSecond, mMillisecond);
        } catch (const std::out_of_range&) {
            return std::nullopt;
        }
    }

private:
    void ReadElement(Element element) {
        const std::size_t count = element.count;
        switch (count == 0 ? '\0' : element.symbol) {
            case 'y':
                // Short years all fall in the 2000s: "99" is read as 2099.
                mYear = Number(count) + (count <= 2 ? 2000 : 0);
                break;
            case 'M':
                mMonth = count <= 2 ? Number(count) : Name(kMonthNames, count) + 1;
                break;
            case 'd':
                if (count <= 2) {
                    mDay = Number(count);
                } else {
                    // The name has to be present, but its index is dropped and does not affect the
                    // date.
                    Name(kDayNames, count);
                }
                break;
            case 'H':
            case 'h':
                mHour = Number(count);
                break;
            case 'm':
                mMinute = Number(count);
                break;
            case 's':
                mSecond = Number(count);
                break;
            case 'f':
                // Zeros on the right make the digits thousandths: "5" becomes "5000" and then 500,
                // while "1234567" is cut to 123.
                mMillisecond =
                    Strings::TryParse<int>((Digits(count, count) + "000").substr(0, 3)).value_or(0);
                break;
            case 't':
                mHalfOfDay = Name(kDesignators, count);
                break;
            default:
                // Take stands first so that the literal is used up even after a failure, and the
                // earlier failure is kept.
                mFailed = !Take({&element.symbol, 1}) || mFailed;
        }
    }

    // Moves on only after a match, so Name can try one name after another at the same place. A
    // rest that is too short differs in size and does not match.
    bool Take(std::string_view expected) {
        const bool found = Strings::EqualsIgnoreCase(mRest.substr(0, expected.size()), expected);
        mRest.remove_prefix(found ? expected.size() : 0);
        return found;
    }

    std::string Digits(std::size_t fewest, std::size_t most) {
        std::string digits(mRest.substr(0, std::min(mRest.find_first_not_of("0123456789"), most)));
        // Too few digits only set the flag; the callers then go on with whatever number they get,
        // and Read discards it.
        mFailed = mFailed || digits.size() < fewest;
        mRest.remove_prefix(digits.size());
        return digits;
    }

    int Number(std::size_t count) {
        // A single letter takes one or two digits, so "M/d/yyyy" reads both "3/14/2024" and
        // "03/14/2024". Two letters or more need exactly that many digits.
        return Strings::TryParse<int>(Digits(count, std::max<std::size_t>(count, 2))).value_or(0);
    }

    int Name(std::span<const std::string_view> names, std::size_t count) {
        for (std::size_t index = 0; index < names.size(); ++index) {
            // No name is the start of another at the lengths used here, so the order of the names
            // does not matter.
            if (Take(Shortened(names[index], count))) {
                return static_cast<int>(index);
            }
        }
        mFailed = true;
        return 0;
    }

    std::string_view mRest;
    bool mFailed = false;
    // Optional because Read must tell a part that was not in the pattern from one that was; the
    // time fields simply start at 0.
    std::optional<int> mYear;
    std::optional<int> mMonth;
    std::optional<int> mDay;
    std::optional<int> mHalfOfDay;
    int mHour = 0;
    int mMinute = 0;
    int mSecond = 0;
    int mMillisecond = 0;
};

[[noreturn]] void RaiseNotADate(std::string_view text) {
    throw FormatError(fmt::format("The text '{}' is not a date in the expected form.", text));
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Has to come before the length test, since a comparison with NaN is false and would let it
    // through to the rounding.
    if (std::isnan(seconds)) {
        throw std::invalid_argument("A time span cannot be made of a value that is not a number.");
    }
    if (std::abs(seconds) > kLongestSpanSeconds) {
        throw std::overflow_error("The time span is too long.");
    }
    return TimeSpan(std::llround(seconds * 1000));
}

std::string TimeSpan::ToString() const {
    // The parts of a negative span are negative themselves, so they are taken from its size and
    // the sign is written once: -90,061,005 ms gives "-1.01:01:01.005".
    const TimeSpan size(std::abs(mMilliseconds));
    return fmt::format("{}{}{:02}:{:02}:{:02}{}", mMilliseconds < 0 ? "-" : "",
                       size.Days() > 0 ? fmt::format("{}.", size.Days()) : "", size.Hours(), size.Minutes(),
                       size.Seconds(),
                       size.Milliseconds() > 0 ? fmt::format(".{:03}", size.Milliseconds()) : "");
}

DateTime::DateTime() : mMillisecondsSince1970(kFirstMillisecond) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // DaysInMonth checks year and month before the day is compared, so the calendar arithmetic
    // below sees only valid dates.
    RequireRange(day, 1, DaysInMonth(year, month));
    RequireRange(hour, 0, 23);
    RequireRange(minute, 0, 59);
    RequireRange(second, 0, 59);
    RequireRange(millisecond, 0, 999);
    mMillisecondsSince1970 = MillisecondsOf(chrono::year(year) / month / day) +
                             ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    const auto now = chrono::floor<chrono::milliseconds>(engine::Time::UtcNow());
    return UnixEpoch() + TimeSpan::FromMilliseconds(now.time_since_epoch().count());
}

int DateTime::DaysInMonth(int year, int month) {
    RequireRange(year, 1, 9999);
    RequireRange(month, 1, 12);
    // The calendar's own last day covers leap years: February has 29 days in 2024 and 28 in 1900.
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    if (const auto value = PatternReader(text).Read(pattern)) {
        return *value;
    }
    RaiseNotADate(text);
}

DateTime DateTime::Parse(std::string_view text) {
    // The 'Z' is only dropped, with no shift of zone: "2024-05-01T10:00:00Z" gives 10:00.
    const std::string_view plain = text.ends_with('Z') ? text.substr(0, text.size() - 1) : text;
    // Each pattern must use up the whole text, so a time without seconds fails "G" and is read by
    // "g".
    for (const std::string_view pattern : {"G", "g", "d", "s", "yyyy-MM-ddTHH:mm:ss.fff", "yyyy-MM-dd"}) {
        if (const auto value = PatternReader(plain).Read(pattern)) {
            return *value;
        }
    }
    RaiseNotADate(text);
}

int DateTime::Year() const {
    return static_cast<int>(chrono::year_month_day(DayOf(mMillisecondsSince1970)).year());
}

int DateTime::Month() const {
    return static_cast<int>(
        static_cast<unsigned>(chrono::year_month_day(DayOf(mMillisecondsSince1970)).month()));
}

int DateTime::Day() const {
    return static_cast<int>(
        static_cast<unsigned>(chrono::year_month_day(DayOf(mMillisecondsSince1970)).day()));
}

int DateTime::DayOfWeek() const {
    // Counts from Sunday as 0, the order in which kDayNames is laid out.
    return static_cast<int>(chrono::weekday(DayOf(mMillisecondsSince1970)).c_encoding());
}

DateTime DateTime::Date() const {
    DateTime midnight;
    midnight.mMillisecondsSince1970 = MillisecondsOf(DayOf(mMillisecondsSince1970));
    return midnight;
}

DateTime DateTime::AddMonths(int months) const {
    // Counts months from zero so that division splits them: January 31, 2024 plus 1 gives 24289,
    // which is year 2024 and remainder 1, February, where the day is held to 29. A year below 1 is
    // refused by DaysInMonth.
    const int total = Year() * 12 + Month() - 1 + months;
    const int year = total / 12;
    const int month = total % 12 + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

DateTime DateTime::ToLocalTime() const {
    // The count of the offset is taken as seconds.
    return AddSeconds(static_cast<double>(engine::Time::UtcOffset().count()));
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    for (const Element element : ElementsOf(pattern)) {
        text += WriteElement(*this, element);
    }
    return text;
}

DateTime DateTime::operator+(TimeSpan span) const {
    // Checks the span against the room left on both sides instead of checking the sum, so that a
    // huge span cannot overflow the addition.
    RequireRange(span.TotalMilliseconds(), kFirstMillisecond - mMillisecondsSince1970,
                 kLastMillisecond - mMillisecondsSince1970);
    DateTime sum;
    sum.mMillisecondsSince1970 = mMillisecondsSince1970 + span.TotalMilliseconds();
    return sum;
}

TimeSpan DateTime::operator-(DateTime other) const {
    return TimeSpan::FromMilliseconds(mMillisecondsSince1970 - other.mMillisecondsSince1970);
}

}  // namespace QuivaneGames
