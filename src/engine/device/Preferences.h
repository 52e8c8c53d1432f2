#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Small values that outlive a run. Changes stay in memory until `Save`, which the application also
/// calls when it is paused or quits. A value read as another kind than it was written as counts as absent.
/// Main thread only.
class Preferences {
public:
    /// Replaces the values with those of `file` and saves there from now on; before that nothing is
    /// stored. A damaged file is reported and set aside as "<file>.damaged".
    static void Open(const std::filesystem::path& file);

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = {});

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// Writes the changes, all or nothing. A failure is logged and the next save tries again.
    static void Save();
};

}  // namespace engine
