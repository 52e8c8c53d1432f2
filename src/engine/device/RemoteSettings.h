#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/core/Event.h"

namespace engine {

/// Values that the operator can change without a new release. Every reader brings its own default,
/// which holds for an unknown key and for a value of the wrong kind.
class RemoteSettings {
public:
    using Value = std::variant<bool, int, double, std::string>;

    static bool HasKey(const std::string& key);
    static bool GetBool(const std::string& key, bool fallback = false);
    static int GetInt(const std::string& key, int fallback = 0);
    /// Also reads a whole number.
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = {});

    /// Replaces all values and raises `Updated`.
    static void Update(std::map<std::string, Value> values);
    static Event<>& Updated();
};

}  // namespace engine
