#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Type.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames {

struct EnvironmentPathData {
    static void Describe(engine::Type<EnvironmentPathData>& type);

    PlatformUtilities::Environment _Environment = PlatformUtilities::Environment::None;
    std::string _Path;
};

/// One address for each server environment.
struct EnvironmentPath {
    static void Describe(engine::Type<EnvironmentPath>& type);

    /// That of the build's environment; none, with a logged error, when it has no row.
    std::optional<std::string> Path() const;
    bool IsEmpty() const { return _Paths.empty(); }

    std::vector<EnvironmentPathData> _Paths;
};

struct PlatformVarData {
    static void Describe(engine::Type<PlatformVarData>& type);

    PlatformUtilities::Platform _Platform = PlatformUtilities::Platform::NONE;
    std::string _Value;
};

/// One text for each platform.
struct PlatformVars {
    static void Describe(engine::Type<PlatformVars>& type);

    /// That of the build's platform; none, with a logged error, when it has no row.
    std::optional<std::string> Value() const;

    std::vector<PlatformVarData> _Values;
};

}  // namespace QuivaneGames
