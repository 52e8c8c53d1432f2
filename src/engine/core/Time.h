#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace engine {

/// The platform's source of time. Everything that asks for the time ends up here.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since some fixed moment; never runs backwards.
    virtual double Monotonic() const = 0;
    virtual std::chrono::system_clock::time_point Wall() const = 0;
    /// How far local time is ahead of UTC.
    virtual std::chrono::seconds UtcOffset() const = 0;
};

/// The operating system's clocks.
class SystemClock : public Clock {
public:
    double Monotonic() const override;
    std::chrono::system_clock::time_point Wall() const override;
    std::chrono::seconds UtcOffset() const override;
};

/// A clock that moves only when told to. It starts at 2026-01-01 12:00:00 UTC.
class SteppedClock : public Clock {
public:
    void Advance(double seconds) { mSeconds = mSeconds + seconds; }
    /// Moves the wall clock alone, as a user changing the device's time does.
    void SetWall(std::chrono::system_clock::time_point now) { mWallAtZero += now - Wall(); }
    void SetUtcOffset(std::chrono::seconds offset) { mUtcOffset = offset; }

    double Monotonic() const override { return mSeconds; }
    std::chrono::system_clock::time_point Wall() const override;
    std::chrono::seconds UtcOffset() const override { return mUtcOffset; }

private:
    std::atomic<double> mSeconds = 0;
    std::chrono::system_clock::time_point mWallAtZero{std::chrono::seconds(1'767'268'800)};
    std::chrono::seconds mUtcOffset{0};
};

/// The engine's clocks. Frame times stand still within a frame; RealSeconds and UtcNow do not.
class Time {
public:
    /// The longest step that scaled time takes, so that a stall does not make animations jump.
    static constexpr float kMaxDelta = 1.0F / 3;
    /// Slack for comparing times, so that fifteen frames of 1/30 s count as half a second.
    static constexpr double kTolerance = 1e-6;

    /// Scaled seconds since the start, as of this frame, without the time in the background.
    static double Seconds();
    /// Scaled seconds since the last frame.
    static float Delta();
    /// Seconds since the start as of this frame, whatever the scale and including time in the background.
    static double UnscaledSeconds();
    static float UnscaledDelta();
    /// Seconds since the start as of this frame, neither scaled nor capped, without the time in the
    /// background: the clock of what paces the module's own work while it runs, such as a keep-alive.
    static double ForegroundSeconds();
    /// Seconds since the start, read from the clock now. Safe on any thread, as UtcNow is.
    static double RealSeconds();
    static std::chrono::system_clock::time_point UtcNow();
    static std::chrono::seconds UtcOffset();
    /// Frames begun so far.
    static std::int64_t Frame();

    static float Scale();
    static void SetScale(float scale);

    /// Replaces the source of time, carrying on from the present reading. Null means the system's.
    static void SetClock(const Clock* clock);
    /// Scaled time stands still in the background: the first frame back is as long as the time since
    /// the return, not the time away. Whoever makes up for the time away does so once, on the return.
    static void SetInBackground(bool inBackground);
    /// Advances the frame times; called by the runtime.
    static void BeginFrame();
};

}  // namespace engine
