/*
 * Parses, range-checks and prints a time of day. Text is read at the positions its format gives,
 * while the setters go through Checked. Parsing and printing test no ranges, so out-of-range parts
 * are stored and shown as they are.
 */
#include "foundation/time/QVTime.h"

#include "foundation/Errors.h"
#include "foundation/text/Format.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

// The limit is exclusive: 59 passes for minutes and 60 throws. The throw comes before the caller's
// assignment, so the old value stays.
std::uint8_t Checked(std::uint8_t value, int limit, std::string_view what) {
    if (value >= limit) {
        throw std::invalid_argument(Format("Inavlid {0} passed: {1}", what, value));
    }
    return value;
}

}  // namespace

QVTime::QVTime(std::string_view time, std::string_view format) {
    const std::string lowerFormat = Strings::ToLower(format);
    const auto read = [&](std::string_view element, std::string_view what) -> std::uint8_t {
        // A position in the format serves unchanged as a position in the text, so both need the
        // same layout: "mm" at 3 in "hh:mm:ss" reads "05" from "14:05:03".
        const std::size_t at = lowerFormat.find(element);
        if (at == std::string::npos) {
            return 0;
        }
        if (at + element.size() > time.size()) {
            throw std::out_of_range(Format("The time {0} ends before its {1}", time, what));
        }
        const auto value = Strings::TryParse<std::uint8_t>(time.substr(at, element.size()));
        if (!value) {
            throw std::invalid_argument(
                Format("Could not parse {0} from {1} with format {2}", what, time, format));
        }
        return *value;
    };
    mHours = read("hh", "hours");
    mMinutes = read("mm", "minutes");
    // In "14:05" the seconds would start at 6, past its 5 characters, so they stay 0. "14:05:0"
    // passes this test and throws in read.
    if (lowerFormat.find("ss") < time.size()) {
        mSeconds = read("ss", "seconds");
    }
}

void QVTime::SetHours(std::uint8_t hours) {
    mHours = Checked(hours, 24, "hours");
}

void QVTime::SetMinutes(std::uint8_t minutes) {
    mMinutes = Checked(minutes, 60, "minutes");
}

void QVTime::SetSeconds(std::uint8_t seconds) {
    mSeconds = Checked(seconds, 60, "seconds");
}

std::string QVTime::ToString() const {
    return Format("{0:00}:{1:00}:{2:00}", mHours, mMinutes, mSeconds);
}

std::string QVTime::ToStringTemp() const {
    return Format("{0:00}:{1:00}", mHours, mMinutes);
}

std::string QVTime::ToString12HourFormat() const {
    // Adding 11 before the remainder maps hours 0 and 12 to 12, and 13 to 1.
    return Format("{0:00}:{1:00} {2}", (mHours + 11) % 12 + 1, mMinutes, mHours < 12 ? "AM" : "PM");
}

std::string QVTime::ToString(std::string_view /*format*/) const {
    throw NotImplementedError("ToString");
}

DateTime QVTime::ToDateTime(DateTime day) const {
    return {day.Year(), day.Month(), day.Day(), mHours, mMinutes};
}

}  // namespace QuivaneGames
