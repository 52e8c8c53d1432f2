#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

/// Sizes are in megabytes of a million bytes.
constexpr double kBytesPerMegabyte = 1e6;

/// The resident memory of a process.
struct Memory {
    /// `process` is its name in /proc.
    static Memory Of(const std::string& process = "self");

    double now = 0;
    double peak = 0;
};

/// Where the resident memory of this process lies now, by what is mapped.
struct MemoryShares {
    static MemoryShares OfSelf();

    double heap = 0;  ///< and every other mapping of no file
    double graphicsDriver = 0;
    double program = 0;
    double libraries = 0;  ///< and other files
};

/// What a program has used by the time it prints its first line.
struct Launch {
    /// Starts the program, waits for that line, ends its input and waits for it to exit. Throws
    /// std::runtime_error when it fails.
    static Launch Of(const std::filesystem::path& program, std::vector<std::string> arguments = {});

    double seconds = 0;
    double peakMemory = 0;
};

}  // namespace bench
