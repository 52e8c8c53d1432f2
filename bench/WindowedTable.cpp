/*
 * Plays test matches in a real window and gathers figures for each frame. The platform of the test
 * calls Present with every frame's draw list, and the window shows it. RunFrame wraps the test's
 * own and adds to the frame counts, which PlayMatch and Wait clear at their start and return at
 * their end.
 */
#include "bench/WindowedTable.h"

#include "engine/audio/AudioOutput.h"

namespace bench {
namespace {

constexpr int kPlayers = 4;
constexpr double kLongestWaitSeconds = 300;

}  // namespace

WindowedTable::WindowedTable(int matchSeconds) {
    const engine::Display display = mWindow.GetDisplay();
    // Default window options hold the size that is wanted; a lower desktop gets a note, and the
    // run goes on.
    if (const engine::WindowOptions wanted; display.height < wanted.height) {
        fmt::print("The desktop has room for a window of only {} x {}.\n", display.width, display.height);
    }
    engine::Log::SetEcho(false);
    mPlatform.SetDisplay(display);
    mPlatform.SetShowsFrames(true);
    mPlatform.SetViewer({this, &WindowedTable::Present});
    mRules.matchTime = matchSeconds;
    Boot();
    engine::AudioOutput::SetEnabled(true);
    mFrameSeconds = 1.0 / engine::Application::TargetFrameRate();
}

Frames WindowedTable::PlayMatch(double thinkingSeconds) {
    mFrames = {};
    StartMatch(kPlayers);
    // A player is asked for either a roll or a choice of token.
    const auto isAsked = [] { return test::view::IsDiceWaiting() || !test::view::OfferedTokens().empty(); };
    while (!test::view::ShowsResults()) {
        // The results also end the wait, as the last move may be another player's; otherwise it
        // would run into the limit and count as a stall.
        if (!RunUntil([&] { return isAsked() || test::view::ShowsResults(); }, kLongestWaitSeconds)) {
            throw std::runtime_error("The match has stalled");
        }
        RunFor(thinkingSeconds);
        PlayIfAsked();
    }
    return mFrames;
}

Frames WindowedTable::Wait(double seconds) {
    mFrames = {};
    RunFor(seconds);
    return mFrames;
}

Frames WindowedTable::WaitInBackground(double seconds) {
    SetInBackground(true);
    Frames frames = Wait(seconds);
    SetInBackground(false);
    return frames;
}

void WindowedTable::RunFrame() {
    // A copy, because the module's figures are running totals: 100 frames before and 101 after add
    // one.
    const engine::FrameStatistics before = mModule->Statistics();
    MatchTest::RunFrame();
    const engine::FrameStatistics& after = mModule->Statistics();
    mFrames.run += static_cast<int>(after.framesRun - before.framesRun);
    if (after.framesDrawn > before.framesDrawn) {
        ++mFrames.drawn;
        // Draw calls are compared as they stand, without subtracting, unlike the times below.
        mFrames.mostDrawCalls = std::max(mFrames.mostDrawCalls, after.drawCalls);
        mFrames.ownSeconds.push_back(after.ownSeconds - before.ownSeconds);
        mFrames.drawSeconds.push_back(after.drawSeconds - before.drawSeconds);
    }
    // SDL turns Ctrl-C into an event as well.
    for (const engine::PlatformEvent& event : mWindow.TakeEvents()) {
        if (const auto* system = std::get_if<engine::SystemEvent>(&event);
            system != nullptr && *system == engine::SystemEvent::Quit) {
            // The exception is what carries a closed window or Ctrl-C out of the nested loops.
            throw std::runtime_error("Interrupted");
        }
    }
}

void WindowedTable::Present(const engine::DrawList& list) {
    mWindow.Present(list);
}

}  // namespace bench
