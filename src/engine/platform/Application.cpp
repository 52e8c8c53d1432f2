#include "engine/platform/Application.h"

#include <atomic>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fmt/format.h>
#include <openssl/crypto.h>

#include "engine/audio/AudioOutput.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr int kDefaultFrameRate = 60;
/// How often events are looked at in the background.
constexpr double kBackgroundSeconds = 0.1;

int gFrameRate = kDefaultFrameRate;
bool gQuit = false;
/// Set as the process exits, by whichever thread ends it.
std::atomic<bool> gExiting = false;

/// Left to itself, this allocator raises the size from which it maps blocks of their own to the largest block
/// freed so far, and then keeps freed pictures of up to that size in its heap, beside the next ones decoded.
/// Set once, it gives every large block back to the system as it is freed.
void GiveBackLargeBlocks() {
#ifdef __GLIBC__
    constexpr int kLargeBlockBytes = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace

Application::Application(Platform& platform, const std::filesystem::path& dataFolder)
    : mPlatform(platform), mLastFrameTime(platform.GetClock().Monotonic()) {
    gQuit = false;
    GiveBackLargeBlocks();
    Time::SetClock(&platform.GetClock());
    if (!dataFolder.empty()) {
        Device::Facts().dataFolder = dataFolder;
        Device::Facts().cacheFolder = dataFolder / "cache";
        // A read-only or full disk must not stop the game: it goes on without what it cannot keep.
        if (std::error_code failure;
            !std::filesystem::create_directories(Device::Facts().cacheFolder, failure) && failure) {
            Log::Error(fmt::format("Cannot make the data folder {}: {}", Device::Facts().cacheFolder,
                                   failure.message()));
        }
        Files::RemoveStaleTemporaries(dataFolder);
        Preferences::Open(dataFolder / "preferences.json");
    }
    if (Device::Facts().uniqueId.empty()) {
        Device::Facts().uniqueId = Device::InstallationId(dataFolder);
    }
    AudioOutput::SetEnabled(platform.HasSound());
    // The last application may have ended in the background, as a phone app's screen is paused and then
    // destroyed; this one begins in the foreground.
    SetPaused(false);
    SyncPlatform();
    Runtime::On(Phase::Input).Add({this, &Application::DeliverInput});
    Runtime::On(Phase::Layout).Add({this, [] { Canvas::ForceUpdate(); }});
    Runtime::On(Phase::Draw).Add({this, &Application::Draw});
    // Before any module's statics, so that OpenSSL's exit handler runs after them: a module in static
    // storage closes its connections as it ends.
    [[maybe_unused]] static const int tlsOutlivesModules =
        OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    // Once for all the applications of the process.
    [[maybe_unused]] static const int watchesExit = std::atexit([] { gExiting = true; });
}

// The process destroys its static objects in the reverse order of their making. An application held in static
// storage made before this guard, such as a constant-initialised global, ends after the statics of every
// layer and only saves: the store lives on. One made later, as a host's singleton is, quits in full: the
// statics made before it end after it, and the engine's state made on first use is never destroyed.
Application::~Application() {
    const bool isExiting = gExiting;
    if (!isExiting) {
        Runtime::Quit();
    }
    Preferences::Save();
    if (!isExiting) {
        AudioOutput::SetEnabled(false);
    }
    Time::SetClock(nullptr);
}

bool Application::RunFrame() {
    WaitForFrame();
    return RunFrameNow();
}

bool Application::RunFrameNow() {
    for (const PlatformEvent& event : mPlatform.TakeEvents()) {
        if (const auto* system = std::get_if<SystemEvent>(&event)) {
            Handle(*system);
        } else if (!Runtime::IsPaused()) {
            mReports.push_back(std::get<InputReport>(event));
        }
    }
    if (!Runtime::IsPaused() && !gQuit) {
        SyncPlatform();
        const double start = mStopwatch.Monotonic();
        const double drawnBefore = mStatistics.drawSeconds;
        Runtime::RunFrame();
        AudioOutput::RestWhenSilent();
        mStatistics.ownSeconds += mStopwatch.Monotonic() - start - (mStatistics.drawSeconds - drawnBefore);
        ++mStatistics.framesRun;
    }
    return !gQuit;
}

int Application::TargetFrameRate() {
    return gFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    gFrameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
}

void Application::Quit() {
    gQuit = true;
}

void Application::WaitForFrame() {
    const double interval = Runtime::IsPaused() ? kBackgroundSeconds : 1.0 / gFrameRate;
    const double due = mLastFrameTime + interval;
    const double now = mPlatform.GetClock().Monotonic();
    const bool hurries = !Runtime::IsPaused() && (Runtime::IsHurried() || mStatistics.framesRun == 0);
    mIsEarly = hurries && now < due && !mPlatform.IsStepped();
    if (!mIsEarly) {
        mPlatform.WaitUntil(due);
        // Lost time is not made up for.
        mLastFrameTime = std::max(due, now);
    }
}

void Application::Handle(SystemEvent event) {
    switch (event) {
        case SystemEvent::EnterBackground:
        case SystemEvent::EnterForeground:
            SetPaused(event == SystemEvent::EnterBackground);
            break;
        case SystemEvent::GainFocus:
        case SystemEvent::LoseFocus:
            Runtime::SetFocused(event == SystemEvent::GainFocus);
            break;
        case SystemEvent::LowMemory:
            Runtime::NotifyLowMemory();
            break;
        case SystemEvent::Exposed:
            mMustDraw = true;
            break;
        case SystemEvent::Quit:
            Quit();
            break;
    }
}

void Application::SetPaused(bool paused) {
    if (paused == Runtime::IsPaused()) {
        return;
    }
    if (paused) {
        mReports.clear();
        Input::CancelAll();
        Runtime::SetFocused(false);
        Runtime::SetPaused(true);
        Preferences::Save();
        AudioOutput::SetSuspended(true);
    } else {
        mMustDraw = true;
        AudioOutput::SetSuspended(false);
        Runtime::SetPaused(false);
        Runtime::SetFocused(true);
    }
}

void Application::SyncPlatform() {
    if (const auto orientation = Screen::TakeOrientationRequest()) {
        mPlatform.SetOrientation(*orientation);
    }
    if (const bool awake = Screen::SleepTimeout() == Screen::kNeverSleep;
        std::exchange(mKeepsAwake, awake) != awake) {
        mPlatform.SetKeepAwake(awake);
    }
    if (const bool text = Input::IsTextInputActive(); std::exchange(mTakesText, text) != text) {
        mPlatform.SetTextInput(text);
    }
    if (const Display display = mPlatform.GetDisplay(); display != Screen::GetDisplay()) {
        Screen::SetDisplay(display);
        Canvas::ForceUpdate();
    }
}

void Application::DeliverInput() {
    Input::Process(std::exchange(mReports, {}));
}

void Application::Draw() {
    if (!mPlatform.ShowsFrames() || (mIsEarly && !mMustDraw)) {
        return;
    }
    if (!mMustDraw && mShownRevision == Scene::Revision() && !mShown.HasStaleTextures()) {
        return;
    }
    // Read first, so that a graphic can ask for another picture while it is painted.
    mShownRevision = Scene::Revision();
    mPainter.Paint(mNext);
    if (!std::exchange(mMustDraw, false) && mNext.LooksLike(mShown)) {
        return;
    }
    std::swap(mShown, mNext);

    const double start = mStopwatch.Monotonic();
    mPlatform.Present(mShown);
    mStatistics.drawSeconds += mStopwatch.Monotonic() - start;
    ++mStatistics.framesDrawn;
    mStatistics.drawCalls = static_cast<int>(mShown.Batches().size());
    mStatistics.mostDrawCalls = std::max(mStatistics.mostDrawCalls, mStatistics.drawCalls);
}

}  // namespace engine
