#include "diagnostics/console/CacheConsole.h"

#include <algorithm>
#include <filesystem>

#include "diagnostics/logs/LogConsole.h"
#include "engine/device/Preferences.h"
#include "foundation/Utilities.h"
#include "foundation/config/PlatformUtilities.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

namespace fs = std::filesystem;

/// Returns the names of what it deleted. A link inside the folder goes, but not what it points at. The open
/// device log stays: the rest of the run would be written to a file that no longer exists.
std::vector<std::string> EmptyDataFolder(const fs::path& liveLog) {
    const fs::path folder = PlatformUtilities::GetPersistentDataPath();
    if (folder.empty() || !fs::weakly_canonical(folder).has_relative_path()) {
        throw engine::FileError("The module has no data folder of its own.");
    }
    std::vector<std::string> deleted;
    if (fs::exists(folder)) {
        for (const fs::path& entry : std::vector<fs::path>(fs::directory_iterator(folder), {})) {
            std::error_code unknown;
            if (!liveLog.empty() && fs::equivalent(entry, liveLog, unknown)) {
                continue;
            }
            fs::remove_all(entry);
            deleted.push_back(entry.filename().string());
        }
    }
    std::ranges::sort(deleted);
    return deleted;
}

}  // namespace

bool CacheConsole::OnExecute(const Arguments& args, const std::string& /*baseCommand*/) {
    if (!Utilities::Equals(args.at(0), "clear") && !Utilities::Equals(args.at(0), "cls")) {
        return true;
    }
    try {
        const fs::path liveLog = LogConsole::FilePath();
        const std::vector<std::string> deleted = EmptyDataFolder(liveLog);
        engine::Preferences::DeleteAll();
        engine::Preferences::Save();
        UiConsole::WriteLine("Successfully cleared cache.");
        UiConsole::WriteLine(Concat("Deleted all preferences and ", deleted.size(),
                                    " entries of the data folder",
                                    deleted.empty() ? "." : ": " + Strings::Join(deleted, ", ")));
        if (!liveLog.empty()) {
            UiConsole::WriteLine("Kept the device log that is being written: " + liveLog.filename().string());
        }
    } catch (const std::runtime_error& error) {
        UiConsole::WriteLine(Concat("Could not clear the cache: ", error));
    }
    return true;
}

}  // namespace QuivaneGames
