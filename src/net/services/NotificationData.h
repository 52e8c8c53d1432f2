/*
 * Holds a notification's texts, its channel and the local time at which it is due, and defines the
 * signal that carries it. Both delay constructors end in the one that takes a point in time, so a
 * delay becomes a fixed time as soon as the object is built.
 */
#pragma once

#include <cstdint>
#include <string>

#include "foundation/time/DateTime.h"
#include "ioc/Signal.h"

namespace QuivaneGames::Notifications::Local {

/// A notification for the device to show later.
struct NotificationData {
    static constexpr const char* DefaultChannel = "game_channel0";
    static constexpr const char* ReminderChannel = "reminder_channel1";

    // Leaves `Channel` empty; `DefaultChannel` is not filled in by itself.
    NotificationData() = default;
    NotificationData(std::string titile, std::string body, DateTime dateTime, std::string channel)
        : Title(std::move(titile)),
          Body(std::move(body)),
          Channel(std::move(channel)),
          DeliveryTime(dateTime) {}
    /// The delay's type gives its unit: minutes here, seconds below.
    NotificationData(std::string titile, std::string body, std::int32_t delayInMins, std::string channel)
        : NotificationData(std::move(titile), std::move(body), std::int64_t{delayInMins} * 60,
                           std::move(channel)) {}
    // The clock is read here, so time spent before dispatch counts towards the delay. A delay of 5
    // minutes arrives from the overload above as 300.
    NotificationData(std::string titile, std::string body, std::int64_t delayInSeconds, std::string channel)
        : NotificationData(std::move(titile), std::move(body),
                           DateTime::Now().AddSeconds(static_cast<double>(delayInSeconds)),
                           std::move(channel)) {}

    std::string Title;
    std::string Body;
    std::string Channel;
    DateTime DeliveryTime;  ///< On the device's local clock.
};

class SigShowNotification : public Signal<NotificationData> {};

}  // namespace QuivaneGames::Notifications::Local
