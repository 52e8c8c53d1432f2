#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// A file could not be read or written; the message names it.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whole-file reading and writing. Every failure throws FileError.
class Files {
public:
    static Bytes Read(const std::filesystem::path& path);
    static std::string ReadText(const std::filesystem::path& path);

    /// Creates missing folders, writes beside the target and renames: whenever the process dies, the
    /// file holds either its old content or the new.
    static void Write(const std::filesystem::path& path, std::span<const std::uint8_t> content);
    static void Write(const std::filesystem::path& path, std::string_view content);

    /// Removes, at any depth of `folder`, the files that Write was writing beside their targets when its
    /// process died, and returns how many. Those of processes still running stay. Nothing here throws.
    static std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

    /// `folder` / `name`, for a name from outside: one that is absolute or climbs out throws.
    static std::filesystem::path Inside(const std::filesystem::path& folder, std::string_view name);
};

}  // namespace engine
