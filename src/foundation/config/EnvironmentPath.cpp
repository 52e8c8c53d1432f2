/*
 * Looks up the text configured for the running build, by server environment or by platform. Both
 * lookups scan a list of rows in order and return a copy of the first match, or log an error and
 * return nothing.
 */
#include "foundation/config/EnvironmentPath.h"

#include <algorithm>

#include "foundation/QzDebug.h"

namespace QuivaneGames {

void EnvironmentPathData::Describe(engine::Type<EnvironmentPathData>& type) {
    type.Field("_Environment", &EnvironmentPathData::_Environment)
        .Field("_Path", &EnvironmentPathData::_Path);
}

void EnvironmentPath::Describe(engine::Type<EnvironmentPath>& type) {
    type.Field("_Paths", &EnvironmentPath::_Paths);
}

std::optional<std::string> EnvironmentPath::Path() const {
    const auto environment = PlatformUtilities::GetEnvironment();
    // When two rows name the same environment, the earlier one wins.
    const auto row = std::ranges::find(_Paths, environment, &EnvironmentPathData::_Environment);
    if (row == _Paths.end()) {
        QzDebug::LogError(Format("Could not find path for {0}", environment));
        return std::nullopt;
    }
    // A row whose path is empty still counts as found, so a caller may receive an empty string
    // rather than nothing.
    return row->_Path;
}

void PlatformVarData::Describe(engine::Type<PlatformVarData>& type) {
    type.Field("_Platform", &PlatformVarData::_Platform).Field("_Value", &PlatformVarData::_Value);
}

void PlatformVars::Describe(engine::Type<PlatformVars>& type) {
    type.Field("_Values", &PlatformVars::_Values);
}

std::optional<std::string> PlatformVars::Value() const {
    const auto platform = PlatformUtilities::GetCurrentPlatform();
    // A row left at its default platform, NONE, matches only if the current platform is NONE too.
    const auto row = std::ranges::find(_Values, platform, &PlatformVarData::_Platform);
    if (row == _Values.end()) {
        QzDebug::LogError(Format("Could not find value for {0}", platform));
        return std::nullopt;
    }
    return row->_Value;
}

}  // namespace QuivaneGames
