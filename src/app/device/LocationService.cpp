/*
 * Obtains one position fix: Init makes an object to carry the component, whose routine starts the
 * location service, polls it once a second and passes a good reading to the callback.
 */
#include "app/device/LocationService.h"

#include "engine/device/Location.h"
#include "foundation/text/Format.h"

namespace QuivaneGames {
namespace {

using engine::Location;
using engine::LocationStatus;

constexpr int kMaxWaits = 20;

/// Stops the service however the read ends, a change of scene included: it drains the battery.
struct RunningLocation {
    RunningLocation() { Location::Start(); }
    // The destructor of a copy would stop the service while the first was still using it.
    RunningLocation(const RunningLocation&) = delete;
    RunningLocation& operator=(const RunningLocation&) = delete;
    ~RunningLocation() { Location::Stop(); }
};

}  // namespace

void LocationService::Init(ReadyCallback callback) {
    engine::SceneObject::Make("LocationService")->AddComponent<LocationService>()->OnReady =
        std::move(callback);
}

engine::Routine LocationService::Read() {
    if (!Location::IsEnabledByUser()) {
        co_return;
    }
    // Lives in the coroutine's frame, so it also stops the service if the routine is destroyed
    // during a wait. It is made after the check above, so nothing is started when the user has
    // location off.
    const RunningLocation running;
    for (int waits = 0; waits < kMaxWaits && Location::Status() == LocationStatus::Initializing; ++waits) {
        co_await engine::WaitSeconds(1);
    }
    // The status is read again after the last wait, so a service that gets ready in the twentieth
    // second still counts.
    if (Location::Status() == LocationStatus::Initializing) {
        engine::Log::Error("Timed out");
    } else if (Location::Status() != LocationStatus::Running) {
        engine::Log::Error("Unable to determine device location");
    } else {
        const engine::LocationReading reading = Location::LastReading();
        engine::Log::Info(Format("Location: {0} {1} {2} {3} {4}", reading.latitude, reading.longitude,
                                 reading.altitude, reading.horizontalAccuracy, reading.timestamp));
        OnReady(reading.latitude, reading.longitude, reading.altitude);
    }
}

}  // namespace QuivaneGames
