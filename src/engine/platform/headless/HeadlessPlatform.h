#pragma once

#include "engine/core/Callback.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScaledClock.h"

namespace engine {

/// A platform without window or sound. Input is what is posted to it, and pictures come from
/// `Screen::Capture`. The device's facts and its reachability are the host's to set, so that a run goes the
/// same way on every machine.
class HeadlessPlatform : public Platform {
public:
    /// Time is stepped: each frame takes exactly its share of a second, however long it runs.
    HeadlessPlatform() = default;
    /// Time is the system's, `speed` times as fast.
    explicit HeadlessPlatform(double speed) : mRunningClock(std::in_place, speed) {}

    /// Shows from the next frame on.
    void SetDisplay(const Display& display) { mDisplay = display; }
    /// Resizes the screen as a window is resized, which turns it when it becomes wider than high or the
    /// other way round. Shows from the next frame on.
    void SetSize(int width, int height);
    /// Has each frame made ready for drawing as on a real screen, so that the statistics count.
    void SetShowsFrames(bool shows) { mShowsFrames = shows; }
    /// `viewer` is handed each of those frames that has changed.
    void SetViewer(Callback<const DrawList&> viewer) { mViewer = std::move(viewer); }
    /// The clock of a stepped platform.
    SteppedClock& Steps() { return mSteppedClock; }

    const Clock& GetClock() const override;
    void WaitUntil(double time) override;
    bool IsStepped() const override { return !mRunningClock; }
    Display GetDisplay() const override { return mDisplay; }
    bool ShowsFrames() const override { return mShowsFrames; }
    void Present(const DrawList& list) override { mViewer(list); }
    void SetOrientation(ScreenOrientation orientation) override;

private:
    SteppedClock mSteppedClock;
    std::optional<ScaledClock> mRunningClock;
    Display mDisplay;
    bool mShowsFrames = false;
    Callback<const DrawList&> mViewer;
};

}  // namespace engine
