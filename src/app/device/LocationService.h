#pragma once

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Reads the device's position once.
class LocationService : public engine::Component {
public:
    /// Takes latitude, longitude and altitude.
    using ReadyCallback = engine::Callback<double, double, double>;

    /// The callback is not called when the user has location off, when the read fails, or after 20 s.
    static void Init(ReadyCallback callback);

protected:
    void OnStart() override { StartRoutine(Read()); }

private:
    engine::Routine Read();

    ReadyCallback OnReady;
};

}  // namespace QuivaneGames
