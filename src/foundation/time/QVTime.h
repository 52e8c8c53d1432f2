#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Namespaces.h"
#include "foundation/time/DateTime.h"

namespace QuivaneGames {

/// A time of day. The setters check their range and raise std::invalid_argument; the constructors do not.
class QVTime {
public:
    QVTime() = default;
    QVTime(std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds)
        : mHours(hours), mMinutes(minutes), mSeconds(seconds) {}
    /// Reads two digits wherever the format has "hh", "mm" or "ss". The text may end before the seconds.
    explicit QVTime(std::string_view time, std::string_view format = "hh:mm:ss");

    std::uint8_t Hours() const { return mHours; }
    std::uint8_t Minutes() const { return mMinutes; }
    std::uint8_t Seconds() const { return mSeconds; }
    void SetHours(std::uint8_t hours);
    void SetMinutes(std::uint8_t minutes);
    void SetSeconds(std::uint8_t seconds);

    /// "14:05:03".
    std::string ToString() const;
    /// "14:05".
    std::string ToStringTemp() const;
    /// "02:05 PM".
    std::string ToString12HourFormat() const;
    /// Raises NotImplementedError.
    [[noreturn]] std::string ToString(std::string_view format) const;

    /// That day at these hours and minutes; the seconds are not carried over.
    DateTime ToDateTime(DateTime day = DateTime::Today()) const;

private:
    std::uint8_t mHours = 0;
    std::uint8_t mMinutes = 0;
    std::uint8_t mSeconds = 0;
};

}  // namespace QuivaneGames
