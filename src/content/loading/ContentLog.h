#pragma once

#include "foundation/QzDebug.h"

namespace QuivaneGames::AssetLoading {

/// Caching and releasing concern both the resource manager and the update manager.
inline constexpr auto kUpkeepAreas = static_cast<QzDebug::Mask>(
    static_cast<int>(QzDebug::Mask::Resources) | static_cast<int>(QzDebug::Mask::UpdateManager));

/// Logs while either area is on.
template <class... Values>
void LogUpkeep(std::string_view format, const Values&... values) {
    if (QzDebug::CanLog(kUpkeepAreas)) {
        QzDebug::Log(Format(format, values...), kUpkeepAreas);
    }
}

}  // namespace QuivaneGames::AssetLoading
