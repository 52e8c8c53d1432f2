#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/Process.h"

namespace bench {

/// How many times as fast as the real clock the server and the host run, so that fifty matches take minutes.
/// The host then runs that many frames more, each drawn and presented.
constexpr double kRealHostSpeed = 4;

/// The size of a phone's screen, which the host's window stands for.
struct Screen {
    int width = 540;
    int height = 960;
};

/// The pictures that a host's services serve.
enum class Avatars {
    Small,  ///< the stand-in server's own, of 256 x 256
    Huge,   ///< of 4096 x 4096, the most pixels that a picture may have
};

/// The memory of the host over a run of matches, read at the results of each.
struct HostRun {
    int matches = 0;
    double peak = 0;
    /// The peak, and the resident memory, at the results of each match.
    std::vector<double> peaks;
    std::vector<double> residents;
    /// Of the last match's, against the settled one's.
    MemoryShares lastShares;
    MemoryShares settledShares;
    double uploadedMegabytes = 0;
};

/// `rura-host --pipe` in a window, against `rura-server` over loopback, as two programs beside this one. The
/// pictures come from an HTTP service of this program's, which also takes the log uploads. A player taps the
/// tokens that the tree offers and "Play again" at the results; the dice rolls itself.
class RealHost {
public:
    RealHost(Screen screen, Avatars avatars);
    ~RealHost();
    RealHost(const RealHost&) = delete;
    RealHost& operator=(const RealHost&) = delete;

    /// Plays `matches` matches; `settledMatch` is the first whose results count as settled.
    HostRun Play(int matches, int settledMatch);

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace bench
