#pragma once

#include <filesystem>

#include "engine/canvas/render/ScenePainter.h"
#include "engine/platform/Platform.h"

namespace engine {

/// Totals since the application began; take differences to measure a stretch.
struct FrameStatistics {
    std::int64_t framesRun = 0;
    std::int64_t framesDrawn = 0;
    /// Of the last frame drawn, and the most of any.
    int drawCalls = 0;
    int mostDrawCalls = 0;
    /// Real seconds spent in frames: by the platform's drawing, and by all else.
    double drawSeconds = 0;
    double ownSeconds = 0;
};

/// Runs the engine on a platform: events, the frame, drawing when the picture has changed, and the pace.
/// There is one at a time.
class Application : public Object {
public:
    /// `dataFolder` is where preferences, cached files and the device's identifier are kept; without one the
    /// folders in the device's facts stay as they are and the identifier lasts for this run.
    explicit Application(Platform& platform, const std::filesystem::path& dataFolder = {});
    /// Quits the runtime and saves the preferences. One in static storage that ends after the process began
    /// to exit, as a constant-initialised global does, only saves.
    ~Application() override;

    /// Waits for the next frame's time and runs it; in the background it only handles events. False once the
    /// application has been asked to quit.
    bool RunFrame();
    /// The same at once, for a caller that keeps the time itself.
    bool RunFrameNow();

    const FrameStatistics& Statistics() const { return mStatistics; }

    /// Frames per second of the platform's clock; 0 or less stands for the default of 60.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    /// Ends the application after this frame.
    static void Quit();

private:
    void WaitForFrame();
    void Handle(SystemEvent event);
    void SetPaused(bool paused);
    void SyncPlatform();
    void DeliverInput();
    void Draw();

    Platform& mPlatform;
    std::vector<InputReport> mReports;
    std::optional<bool> mKeepsAwake;
    std::optional<bool> mTakesText;

    double mLastFrameTime;
    /// A hurried frame that comes before its time is not drawn.
    bool mIsEarly = false;

    ScenePainter mPainter;
    DrawList mShown;
    DrawList mNext;
    std::uint64_t mShownRevision = 0;
    bool mMustDraw = true;

    SystemClock mStopwatch;
    FrameStatistics mStatistics;
};

}  // namespace engine
