/*
 * Multiplies the real seconds since construction by the speed, for both readings and sleeps.
 */
#include "engine/platform/ScaledClock.h"

#include <thread>

namespace engine {

double ScaledClock::Monotonic() const {
    return RealElapsed() * mSpeed;
}

std::chrono::system_clock::time_point ScaledClock::Wall() const {
    // At speed 3, 10 real seconds gain 20, so the wall clock moves on by 30.
    const std::chrono::duration<double> gained(RealElapsed() * (mSpeed - 1));
    return mSystem.Wall() + std::chrono::round<std::chrono::system_clock::duration>(gained);
}

void ScaledClock::SleepUntil(double time) const {
    // Dividing by the speed gives real seconds again.
    std::this_thread::sleep_for(std::chrono::duration<double>((time - Monotonic()) / mSpeed));
}

}  // namespace engine
