#pragma once

#include <cstdint>

#include "net/host/FlutterMessage.h"
#include "rura/model/GameEnums.h"

namespace KestwoldGames::Rura {

/// Asks the host for another game of that type.
FlutterMessage PlayAgainRequest(GameType gameType);
/// Asks the host to open its form for reporting a problem with that match.
FlutterMessage ReportProblemRequest(std::int64_t matchId);

}  // namespace KestwoldGames::Rura
