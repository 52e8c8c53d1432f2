/*
 * Keeps bundles on disk as bundles/name/hash under the device's cache folder. FolderOf and FileOf
 * turn a URL and a hash into that path, and the other functions build on them. An empty path
 * stands for no cache folder, an unusable name or a malformed hash, and then nothing is found or
 * stored.
 */
#include "engine/assets/BundleCache.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::BundleCache {
namespace {

namespace fs = std::filesystem;

bool IsHash(std::string_view text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

fs::path Root() {
    return fs::path(Device::Facts().cacheFolder) / "bundles";
}

// Both "a/cards" and "a/cards/" followed by a hash give the folder "cards", and so does the bare
// name. Earlier parts of the URL do not count.
fs::path FolderOf(std::string_view url) {
    const fs::path address(url);
    const fs::path name =
        IsHash(address.filename().native()) ? address.parent_path().filename() : address.filename();
    // "." and ".." would lead to the root itself or out of it.
    return !IsReady() || name.empty() || name == "." || name == ".." ? fs::path() : Root() / name;
}

}  // namespace

bool IsReady() {
    return !Device::Facts().cacheFolder.empty();
}

bool IsVersionCached(std::string_view url, std::string_view hash) {
    std::error_code ignored;
    return is_regular_file(FileOf(url, hash), ignored);
}

std::vector<std::string> GetCachedVersions(std::string_view name) {
    std::vector<std::string> hashes;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(FolderOf(name), ignored)) {
        if (IsHash(entry.path().filename().native())) {
            hashes.push_back(entry.path().filename());
        }
    }
    std::ranges::sort(hashes);
    return hashes;
}

fs::path FileOf(std::string_view url, std::string_view hash) {
    const fs::path folder = FolderOf(url);
    return folder.empty() || !IsHash(hash) ? fs::path() : folder / hash;
}

void Store(std::string_view url, std::string_view hash, std::string_view contents) {
    const fs::path file = FileOf(url, hash);
    if (file.empty()) {
        return;
    }
    try {
        Files::Write(file, contents);
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Cannot cache the bundle {}: {}", url, error.what()));
        return;
    }
    // Older versions go only after the new one is written, so a failed write leaves them usable.
    for (const std::string& version : GetCachedVersions(url)) {
        if (version != hash) {
            Remove(url, version);
        }
    }
}

void Remove(std::string_view url, std::string_view hash) {
    std::error_code ignored;
    remove(FileOf(url, hash), ignored);
}

bool Clear() {
    std::error_code error;
    // Without a cache folder, Root would be a relative path, and the removal would hit the working
    // directory.
    if (IsReady()) {
        remove_all(Root(), error);
    }
    return !error;
}

}  // namespace engine::BundleCache
