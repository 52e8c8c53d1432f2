#pragma once

#include <optional>
#include <string>

#include "ioc/Signal.h"

namespace QuivaneGames {

/// Asks for the remote configuration: channel id, the user's cookie.
class SigFetchZooKeeperConfig : public Signal<int, std::string> {};

/// The configuration as JSON text; nothing when it could not be fetched.
class SigZooKeeperConfigFetched : public Signal<std::optional<std::string>> {};

}  // namespace QuivaneGames
