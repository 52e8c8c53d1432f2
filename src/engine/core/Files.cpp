#include "engine/core/Files.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace engine {
namespace {

namespace fs = std::filesystem;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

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
    if (const auto size = fs::file_size(path, sizeUnknown); !sizeUnknown) {
        content.reserve(size);
    }
    std::array<typename Buffer::value_type, 16384> block;
    while (const std::size_t count = std::fread(block.data(), 1, block.size(), file.get())) {
        content.insert(content.end(), block.data(), block.data() + count);
    }
    if (std::ferror(file.get()) != 0) {
        throw Failure("read", path);
    }
    return content;
}

bool WriteToDisk(const fs::path& path, std::string_view content) {
    const File file(std::fopen(path.c_str(), "wb"), &std::fclose);
    return file && (content.empty() || std::fwrite(content.data(), content.size(), 1, file.get()) == 1) &&
           std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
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
    static std::atomic<unsigned> serial = 0;
    const fs::path temporary = fmt::format("{}.{}-{}.tmp", path.string(), getpid(), serial++);
    std::error_code reportedBelow;
    fs::create_directories(path.parent_path(), reportedBelow);
    if (!WriteToDisk(temporary, content) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const FileError error = Failure("write", path);
        fs::remove(temporary, reportedBelow);
        throw FileError(error);
    }
}

fs::path Files::Inside(const fs::path& folder, std::string_view name) {
    const fs::path relative(name);
    if (relative.has_root_path() || name.find('\0') != std::string_view::npos ||
        std::find(relative.begin(), relative.end(), "..") != relative.end()) {
        throw FileError(fmt::format("The name \"{}\" leads out of {}", name, folder.string()));
    }
    return folder / relative;
}

}  // namespace engine
