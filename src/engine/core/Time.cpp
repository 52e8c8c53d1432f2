#include "engine/core/Time.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <utility>

namespace engine {
namespace {

using std::chrono::system_clock;

struct TimeState {
    SystemClock systemClock;
    std::atomic<const Clock*> clock = &systemClock;
    std::atomic<double> origin = systemClock.Monotonic();
    double seconds = 0;
    double unscaledSeconds = 0;
    double foregroundSeconds = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    std::int64_t frame = 0;
    std::optional<double> wentToBackground;
    double timeAway = 0;  ///< In the background since the last frame.
};

TimeState& State() {
    static auto* state = new TimeState;
    return *state;
}

}  // namespace

double SystemClock::Monotonic() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

system_clock::time_point SystemClock::Wall() const {
    return system_clock::now();
}

std::chrono::seconds SystemClock::UtcOffset() const {
    const std::time_t now = system_clock::to_time_t(Wall());
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

system_clock::time_point SteppedClock::Wall() const {
    return mWallAtZero +
           std::chrono::round<system_clock::duration>(std::chrono::duration<double>(Monotonic()));
}

double Time::Seconds() {
    return State().seconds;
}

float Time::Delta() {
    return State().delta;
}

double Time::UnscaledSeconds() {
    return State().unscaledSeconds;
}

float Time::UnscaledDelta() {
    return State().unscaledDelta;
}

double Time::ForegroundSeconds() {
    return State().foregroundSeconds;
}

double Time::RealSeconds() {
    return State().clock.load()->Monotonic() - State().origin;
}

system_clock::time_point Time::UtcNow() {
    return State().clock.load()->Wall();
}

std::chrono::seconds Time::UtcOffset() {
    return State().clock.load()->UtcOffset();
}

std::int64_t Time::Frame() {
    return State().frame;
}

float Time::Scale() {
    return State().scale;
}

void Time::SetScale(float scale) {
    State().scale = std::max(scale, 0.0F);
}

void Time::SetClock(const Clock* clock) {
    TimeState& state = State();
    state.clock = clock ? clock : &state.systemClock;
    state.origin = state.clock.load()->Monotonic() - state.unscaledSeconds;
}

void Time::SetInBackground(bool inBackground) {
    TimeState& state = State();
    if (inBackground) {
        state.wentToBackground = state.wentToBackground.value_or(RealSeconds());
    } else if (state.wentToBackground) {
        state.timeAway += RealSeconds() - *std::exchange(state.wentToBackground, std::nullopt);
    }
}

void Time::BeginFrame() {
    TimeState& state = State();
    const double now = RealSeconds();
    const double elapsed = now - state.unscaledSeconds;
    const double played = std::max(elapsed - std::exchange(state.timeAway, 0.0), 0.0);
    const double scaled = std::min<double>(played, kMaxDelta) * state.scale;
    state.unscaledSeconds = now;
    state.foregroundSeconds += played;
    state.unscaledDelta = static_cast<float>(elapsed);
    state.seconds += scaled;
    state.delta = static_cast<float>(scaled);
    ++state.frame;
}

}  // namespace engine
