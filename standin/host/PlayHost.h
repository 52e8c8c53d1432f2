#pragma once

#include "engine/platform/Platform.h"
#include "standin/host/HostOptions.h"

namespace standin {

/// Plays matches as the phone app would start them, until the player goes back to the lobby.
/// Throws std::runtime_error when the server cannot be reached.
void Play(engine::Platform& platform, const HostOptions& options);

}  // namespace standin
