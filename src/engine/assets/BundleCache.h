#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// Downloaded bundles, kept between runs under their name and version hash. The name is taken from the
/// address: its last part, or the one before when the last is a hash.
namespace engine::BundleCache {

/// False while the device offers no cache folder; nothing is kept then.
bool IsReady();

bool IsVersionCached(std::string_view url, std::string_view hash);
std::vector<std::string> GetCachedVersions(std::string_view name);

/// The file of that version, whether or not it exists; empty when there can be none.
std::filesystem::path FileOf(std::string_view url, std::string_view hash);

/// Keeps a version in place of all earlier ones. A failure is logged.
void Store(std::string_view url, std::string_view hash, std::string_view contents);
void Remove(std::string_view url, std::string_view hash);
/// False when something could not be removed.
bool Clear();

}  // namespace engine::BundleCache
