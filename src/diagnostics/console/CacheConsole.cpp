#include "diagnostics/console/CacheConsole.h"

#include <filesystem>

#include "engine/device/Preferences.h"
#include "foundation/Utilities.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames {
namespace {

namespace fs = std::filesystem;

/// A link inside the folder goes, but not what it points at.
void EmptyDataFolder() {
    const fs::path folder = PlatformUtilities::GetPersistentDataPath();
    if (folder.empty() || !fs::weakly_canonical(folder).has_relative_path()) {
        throw engine::FileError("The module has no data folder of its own.");
    }
    if (fs::exists(folder)) {
        for (const fs::path& entry : std::vector<fs::path>(fs::directory_iterator(folder), {})) {
            fs::remove_all(entry);
        }
    }
}

}  // namespace

bool CacheConsole::OnExecute(const Arguments& args, const std::string& /*baseCommand*/) {
    if (!Utilities::Equals(args.at(0), "clear") && !Utilities::Equals(args.at(0), "cls")) {
        return true;
    }
    try {
        EmptyDataFolder();
        engine::Preferences::DeleteAll();
        engine::Preferences::Save();
        UiConsole::WriteLine("Successfully cleared cache.");
    } catch (const std::runtime_error& error) {
        UiConsole::WriteLine(Concat("Could not clear the cache: ", error));
    }
    return true;
}

}  // namespace QuivaneGames
