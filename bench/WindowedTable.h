#pragma once

#include "engine/platform/sdl/SdlPlatform.h"
#include "match/MatchTest.h"

namespace bench {

/// The frames of a stretch of play.
struct Frames {
    int run = 0;
    int drawn = 0;
    int mostDrawCalls = 0;
    /// Real seconds of each drawn frame: the module's own work, and SDL's drawing.
    std::vector<double> ownSeconds;
    std::vector<double> drawSeconds;
};

/// The match tests' host, server and automatic player at a table of four, with the pictures going to a real
/// window and the sounds to the sound device. Time is stepped, so every run plays the same matches.
class WindowedTable : public test::MatchTest, public engine::Object {
public:
    explicit WindowedTable(int matchSeconds);

    /// From "GameStart" to the results. The player takes `thinkingSeconds` over each tap.
    Frames PlayMatch(double thinkingSeconds);
    Frames Wait(double seconds);
    Frames WaitInBackground(double seconds);

private:
    void TestBody() override {}
    void RunFrame() override;
    void Present(const engine::DrawList& list);

    engine::SdlPlatform mWindow;
    Frames mFrames;
};

}  // namespace bench
