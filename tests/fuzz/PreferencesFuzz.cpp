// The preferences file, which anything on the device may have written: it is read whole or set aside, and
// what was read is what a save writes back.

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/device/Preferences.h"
#include "fuzz/Fuzz.h"
#include "support/TempFolder.h"

namespace {

using engine::Preferences;
using Json = nlohmann::json;

/// What the preferences hold, as their getters give it.
Json Held(const Json& written) {
    Json held = Json::object();
    for (const auto& [key, value] : written.items()) {
        if (Preferences::HasKey(key)) {
            held[key] = {Preferences::GetInt(key, -7), Preferences::GetFloat(key, -7.5f),
                         Preferences::GetString(key, "absent")};
        }
    }
    return held;
}

}  // namespace

RURA_FUZZ_TARGET(input) {
    static const test::TempFolder folder;
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    const std::filesystem::path file = folder.Path() / "prefs.json";
    std::filesystem::remove(file.string() + ".damaged");
    engine::Files::Write(file, std::string(fuzz::AsText(input)));
    const fuzz::Bounds bounds(32 * fuzz::kMegabyte + 32 * static_cast<std::int64_t>(input.size()),
                              std::chrono::seconds(2));

    Preferences::Open(file);
    const bool setAside = std::filesystem::exists(file.string() + ".damaged");
    fuzz::Require(setAside != std::filesystem::exists(file), "a file is either read or set aside");
    if (setAside) {
        return;
    }
    const Json read = Json::parse(fuzz::AsText(input));
    const Json before = Held(read);
    // A key of its own, which the file does not hold, makes the preferences save.
    std::string written = "fuzz-written";
    while (read.contains(written)) {
        written += '+';
    }
    Preferences::SetInt(written, 1);
    Preferences::DeleteKey(written);
    Preferences::Save();
    Preferences::Open(file);
    fuzz::Require(!std::filesystem::exists(file.string() + ".damaged"), "what was saved reads back");
    fuzz::Require(Held(read) == before, "a saved value reads back as it was read");
    bounds.Check("reading the preferences");
}
