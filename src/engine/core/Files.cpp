/*
 * Reads whole files, and writes them by way of a temporary beside the target that is renamed over
 * it, so a write cut short leaves the previous content in place. The temporary's name carries the
 * writer's process id. RemoveStaleTemporaries reads that id back to tell leftovers of ended
 * processes from writes still under way, so TemporaryFor and WriterOf must agree on the format.
 * Failures surface as FileError.
 */
#include "engine/core/Files.h"

#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Reads errno, so it must be called straight after the failed call, before anything else can
// change it.
FileError Failure(std::string_view action, const fs::path& path) {
    return FileError(
        fmt::format("Could not {} {}: {}", action, path.string(), std::generic_category().message(errno)));
}

template <class Buffer>
Buffer ReadAll(const fs::path& path) {
    const File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        throw Failure("read", path);
    }
    Buffer content;
    std::error_code sizeUnknown;
    // The size only saves reallocations. Reading goes on until fread returns nothing, so a file
    // whose size is unknown or changes is still read to its end.
    if (const auto size = fs::file_size(path, sizeUnknown); !sizeUnknown) {
        content.reserve(size);
    }
    std::array<typename Buffer::value_type, 16384> block;
    while (const std::size_t count = std::fread(block.data(), 1, block.size(), file.get())) {
        content.insert(content.end(), block.data(), block.data() + count);
    }
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    if (std::ferror(file.get()) != 0) {
        throw Failure("read", path);
    }
    return content;
}

bool WriteToDisk(const fs::path& path, std::string_view content) {
    const File file(std::fopen(path.c_str(), "wb"), &std::fclose);
    // Writing one item of the full size makes a partial write count as failure; empty content is
    // let through because fwrite would return 0 for it. The flush must come before fsync, which
    // knows nothing of bytes still in the stdio buffer.
    return file && (content.empty() || std::fwrite(content.data(), content.size(), 1, file.get()) == 1) &&
           std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
}

constexpr std::string_view kTemporaryEnd = ".tmp";

/// Beside the target, named after the process and a count, so that no two writes share one.
fs::path TemporaryFor(const fs::path& path) {
    // Atomic, so that threads writing the same path at once get different names.
    static std::atomic<unsigned> serial = 0;
    return fmt::format("{}.{}-{}{}", path.string(), getpid(), serial++, kTemporaryEnd);
}

/// The process that was writing the temporary `name`, or none when the name is not one of ours.
std::optional<pid_t> WriterOf(std::string_view name) {
    if (!name.ends_with(kTemporaryEnd)) {
        return std::nullopt;
    }
    name.remove_suffix(kTemporaryEnd.size());
    // For `save.json.412-7.tmp` the last dot and dash enclose 412, the process id, and 7 is the
    // count. A name like `my-save.txt.tmp` has its last dash before its last dot and is turned
    // down.
    const std::size_t dot = name.rfind('.');
    const std::size_t dash = name.rfind('-');
    if (dot == std::string_view::npos || dash == std::string_view::npos || dash < dot) {
        return std::nullopt;
    }
    // Needed besides from_chars, which would accept a minus sign and stop quietly at the first
    // character that is no digit.
    const auto isNumber = [](std::string_view digits) {
        return !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view pid = name.substr(dot + 1, dash - dot - 1);
    pid_t writer = 0;
    if (!isNumber(pid) || !isNumber(name.substr(dash + 1)) ||
        std::from_chars(pid.data(), pid.data() + pid.size(), writer).ec != std::errc()) {
        return std::nullopt;
    }
    return writer;
}

bool IsRunning(pid_t process) {
    // Signal 0 sends nothing and only checks that the process exists. EPERM means that it does
    // exist but belongs to someone else.
    return process == getpid() || kill(process, 0) == 0 || errno == EPERM;
}

}  // namespace

Bytes Files::Read(const fs::path& path) {
    return ReadAll<Bytes>(path);
}

std::string Files::ReadText(const fs::path& path) {
    return ReadAll<std::string>(path);
}

void Files::Write(const fs::path& path, std::span<const std::uint8_t> content) {
    Write(path, AsText(content));
}

void Files::Write(const fs::path& path, std::string_view content) {
    const fs::path temporary = TemporaryFor(path);
    // Errors of creating the folder or removing the temporary are dropped: if the folder is
    // missing, opening the temporary fails and is reported instead.
    std::error_code reportedBelow;
    fs::create_directories(path.parent_path(), reportedBelow);
    // Renaming comes only after the content has been synced, so the target's name never passes to
    // a half-written file. Both paths share a folder, as rename can't cross file systems.
    if (!WriteToDisk(temporary, content) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Made before the removal, which may overwrite errno.
        const FileError error = Failure("write", path);
        fs::remove(temporary, reportedBelow);
        throw FileError(error);
    }
}

std::size_t Files::RemoveStaleTemporaries(const fs::path& folder) {
    std::size_t removed = 0;
    std::error_code failure;
    for (fs::recursive_directory_iterator
             entry(folder, fs::directory_options::skip_permission_denied, failure),
         end;
         !failure && entry != end; entry.increment(failure)) {
        const auto writer = WriterOf(entry->path().filename().string());
        if (writer && entry->is_regular_file(failure) && !IsRunning(*writer) &&
            fs::remove(entry->path(), failure)) {
            ++removed;
        }
        // Trouble with one entry must not end the walk, as the loop stops on any error still set;
        // one from increment does stop it.
        failure.clear();
    }
    if (removed > 0) {
        Log::Info(fmt::format("Removed {} files left in {} by saves that were cut short", removed,
                              folder.string()));
    }
    return removed;
}

fs::path Files::Inside(const fs::path& folder, std::string_view name) {
    const fs::path relative(name);
    // Joining a rooted path would discard the folder, and a null character would cut the path
    // short when passed to C functions. Only a whole `..` component is refused, so `a..b` is a
    // valid name.
    if (relative.has_root_path() || name.find('\0') != std::string_view::npos ||
        std::find(relative.begin(), relative.end(), "..") != relative.end()) {
        throw FileError(fmt::format("The name \"{}\" leads out of {}", name, folder.string()));
    }
    return folder / relative;
}

}  // namespace engine
