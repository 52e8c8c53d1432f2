#pragma once

#include "ioc/Signal.h"

namespace QuivaneGames {

/// Tells whether the remote configuration has loaded.
struct SigRemoteConfigLoaded : Signal<bool> {};

}  // namespace QuivaneGames
