#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/device/Java.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Opens the device's mail apps with the device log, or a screenshot, attached.
class DebugEmail {
public:
    /// Names the Java class that knows the current activity; an empty name keeps the engine's own.
    static void Init(const std::string& mainActivity);

    /// A failure is logged, and no mail opens.
    static void Send(const std::string& supportEmailId, const std::string& subject,
                     const std::string& message, bool takeScreenShot, const engine::StringMap& meta = {},
                     const std::vector<std::string>& cc = {}, const std::vector<std::string>& bcc = {});

    /// Writes "Screenshot.png" into the persistent data folder and gives its path; none when that fails.
    static std::optional<std::string> SaveScreenshot();

private:
    static inline std::string mMainActivity = engine::Java::kPlayerClass;
};

}  // namespace QuivaneGames
