#pragma once

#include "engine/core/Time.h"

namespace engine {

/// The system's clocks, running `speed` times as fast from the moment it is made.
class ScaledClock : public Clock {
public:
    explicit ScaledClock(double speed) : mSpeed(speed) {}

    double Monotonic() const override;
    std::chrono::system_clock::time_point Wall() const override;
    std::chrono::seconds UtcOffset() const override { return mSystem.UtcOffset(); }

    /// Sleeps until the monotonic reading has reached `time`.
    void SleepUntil(double time) const;

private:
    double RealElapsed() const { return mSystem.Monotonic() - mStart; }

    SystemClock mSystem;
    double mSpeed;
    double mStart = mSystem.Monotonic();
};

}  // namespace engine
