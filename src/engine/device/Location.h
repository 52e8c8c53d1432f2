#pragma once

namespace engine {

enum class LocationStatus { Stopped, Initializing, Running, Failed };

struct LocationReading {
    float latitude = 0;
    float longitude = 0;
    /// Both in metres.
    float altitude = 0;
    float horizontalAccuracy = 0;
    /// Seconds since 1970.
    double timestamp = 0;
};

/// The device's position. A platform that can tell it says so with SetEnabledByUser, and answers while the
/// status is Initializing or Running. Main thread only.
class Location {
public:
    static bool IsEnabledByUser() { return mEnabledByUser; }
    static LocationStatus Status() { return mStatus; }
    static const LocationReading& LastReading() { return mLastReading; }

    static void Start();
    static void Stop() { mStatus = LocationStatus::Stopped; }

    /// For the platform. Answers that come after Stop are ignored.
    static void SetEnabledByUser(bool enabled) { mEnabledByUser = enabled; }
    static void Report(const LocationReading& reading);
    static void ReportFailure();

private:
    static inline bool mEnabledByUser = false;
    static inline LocationStatus mStatus = LocationStatus::Stopped;
    static inline LocationReading mLastReading;
};

}  // namespace engine
