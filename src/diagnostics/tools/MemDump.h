#pragma once

#include <cstdint>
#include <string>

#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Lists the loaded assets with their sizes, the heap's figures and the resource manager's tables in a file.
class MemDump {
public:
    struct MemDumpData {
        std::string Name;
        std::string Info;
        std::int64_t Size = 0;
    };

    /// Otherwise the lists are in descending order of name.
    static inline bool mSortBySize = true;

    /// Writes "MemDump_<scene><identifier>.txt" in the persistent data folder and returns its path.
    /// Slashes in the name become '_'.
    static std::string WriteToFile(const std::string& identifier);

    /// In units of 1024: "1023.00 Bytes", "1.50 KB", "1.00 MB".
    static std::string GetFormattedSize(std::int64_t bytes);
};

}  // namespace QuivaneGames
