// Where the resource manager finds a path: shipped, cached on the device, or on the content server.

#include <filesystem>

#include "app/ConnectivityMonitor.h"
#include "content/ResourceManager.h"
#include "content/loading/ContentLog.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleManifest.h"
#include "engine/device/Preferences.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames::AssetLoading {
namespace {

using engine::Preferences;

constexpr const char* kCachedDataKey = "CachedData";

void StoreCache(const engine::StringMap& cache) {
    Preferences::SetString(kCachedDataKey, ExtensionMethods::ToJson(cache));
    Preferences::Save();
}

}  // namespace

void AssetData::DescribeJson(JsonRecord& json) {
    json.Member("hash", hash).Member("size", size);
}

ResourceType ResourceManager::GetResourceType(const std::string& path) {
    static const std::map<std::string, ResourceType> kByExtension{
        {".txt", ResourceType::Text},      {".tsv", ResourceType::Text},
        {".json", ResourceType::Text},     {".csv", ResourceType::Text},
        {".xml", ResourceType::Text},      {".mp4", ResourceType::Video},
        {".mp3", ResourceType::AudioClip}, {".wav", ResourceType::AudioClip},
        {".ogg", ResourceType::AudioClip}};
    const auto found = kByExtension.find(Strings::ToLower(std::filesystem::path(path).extension().string()));
    return found == kByExtension.end() ? ResourceType::AssetBundle : found->second;
}

bool ResourceManager::IsTextAsset(const std::string& path) {
    return GetResourceType(path) == ResourceType::Text;
}

const AssetData* ResourceManager::FindVersion(const std::string& name) {
    if (!mAssetVersions) {
        QzDebug::LogError("ERROR! mAssetVersions is null");
        return nullptr;
    }
    const std::string resolved = ResolveVariantName(name);
    if (!mAssetVersions->contains(resolved)) {
        QzDebug::LogError("ERROR! could not find " + resolved + " in mAssetVersions");
        return nullptr;
    }
    return &mAssetVersions->at(resolved);
}

std::string ResourceManager::GetVersionAssetHash(const std::string& name) {
    const AssetData* version = FindVersion(name);
    return version != nullptr ? version->hash : std::string();
}

std::uint64_t ResourceManager::GetBundleSize(const std::string& name) {
    const AssetData* version = FindVersion(name);
    return version != nullptr ? version->size : 0;
}

std::uint64_t ResourceManager::GetBundlesSize(const Names& names) {
    std::uint64_t size = 0;
    for (const std::string& name : names) {
        size += GetBundleSize(name);
    }
    return size;
}

std::string ResourceManager::GetBundledAssetHash(const std::string& name) {
    if (!mShippedAssets) {
        QzDebug::LogException("GetBundledAssetHash : " + name);
    }
    return IsShippedWithApp(name) ? mShippedAssets->at(name) : std::string();
}

bool ResourceManager::IsShippedWithApp(const std::string& path) {
    return mShippedAssets && mShippedAssets->contains(path);
}

std::string ResourceManager::GetAssetURL(const std::string& name) {
    return PlatformUtilities::GetPlatformAssetPath(name) + "/" + GetVersionAssetHash(name);
}

bool ResourceManager::CanUseContentServer() {
    return !PlatformUtilities::IsLocalBuild() && ConnectivityMonitor::pIsInternetAvailable();
}

bool ResourceManager::IsUpdateAvailable(const std::string& path, ResourceType type) {
    if (type == ResourceType::Video || !mAssetVersions) {
        return false;
    }
    const std::string hash = GetVersionAssetHash(path);
    return !hash.empty() && hash != GetBundledAssetHash(path) && !IsCached(path, type);
}

bool ResourceManager::IsContentName(const std::string& name) {
    return !name.empty() && name.front() != '/' &&
           name.find_first_of(std::string_view("\\\0", 2)) == std::string::npos &&
           std::ranges::count(Strings::Split(name, '/'), "..") == 0;
}

std::pair<std::string, bool> ResourceManager::ResolvePath(const std::string& path, ResourceType type,
                                                          bool forceLocal) {
    if (!IsContentName(path)) {
        QzDebug::LogError("Refusing a content path that leaves its folder : " + path,
                          QzDebug::Mask::Resources);
        return {"", false};
    }
    if (!forceLocal && CanUseContentServer() && IsUpdateAvailable(path, type)) {
        const std::string url = GetAssetURL(path);
        QZ_LOG(Resources, "Update available for " + path + ", Resolved path: " + url);
        return {url, true};
    }
    // The cache records a copy under its whole path, folders included.
    const bool cached = !forceLocal && !PlatformUtilities::IsLocalBuild() && IsCached(path, type);
    QZ_LOG(Resources, (cached ? "Using cached file " : "Using shipped asset ") + path);
    const std::string base = cached ? "file://" + PlatformUtilities::GetPersistentDataPath()
                                    : PlatformUtilities::GetPlatformAssetPath(true);
    QZ_LOG(Resources, "Resolved Path for : " + path + " is -> " + base);
    return {base + "/" + path, cached || !IsShippedWithApp(path)};
}

bool ResourceManager::IsCached(const std::string& path, ResourceType type) {
    if (!Cache().contains(path)) {
        return PlatformUtilities::IsLocalBuild();
    }
    const std::string& cachedHash = Cache().at(path);
    if (!ConnectivityMonitor::pIsInternetAvailable()) {
        LogUpkeep("{0} was cached: ({1}), in offline mode, returnig true", path, cachedHash);
        return true;
    }
    const std::string hash = GetVersionAssetHash(path);
    if (!hash.empty() && hash != cachedHash) {
        LogUpkeep("{0} +  was cached({1}), new update available : {2}", path, cachedHash, hash);
        return false;
    }
    if (Preferences::HasKey(path)) {
        LogUpkeep("{0} is cached in player prefs WITH HASH : {1}", path, hash);
        return true;
    }
    if (type == ResourceType::AssetBundle &&
        engine::BundleCache::IsVersionCached(PlatformUtilities::GetCDNPath(path), hash)) {
        LogUpkeep("{0} is cached in Quelix cache with hash : {1}", path, hash);
        return true;
    }
    return PlatformUtilities::IsLocalBuild();
}

bool ResourceManager::IsAssetBundleCached(const std::string& name) {
    if (PlatformUtilities::IsLocalBuild()) {
        return true;
    }
    const std::string bundle = ResolveVariantName(name);
    if (IsShippedWithApp(bundle)) {
        QZ_LOG(Resources, "Asset " + bundle + " is shipped with the app");
        return true;
    }
    const bool cached =
        engine::BundleCache::IsVersionCached(GetAssetURL(bundle), GetVersionAssetHash(bundle));
    QZ_LOG(Resources, "Asset {0} is cached {1}", bundle, cached);
    return cached;
}

ResourceManager::Names ResourceManager::GetCachedVersions(const std::string& name) {
    return engine::BundleCache::GetCachedVersions(GetBundleName(name));
}

engine::StringMap& ResourceManager::Cache() {
    if (!mCache) {
        ReadCache();
    }
    return *mCache;
}

void ResourceManager::ReadCache() {
    try {
        if (Preferences::HasKey(kCachedDataKey)) {
            mCache = ExtensionMethods::FromJson<engine::StringMap>(Preferences::GetString(kCachedDataKey));
        }
    } catch (const std::exception& error) {
        QzDebug::LogError(Concat("Failed to deserialize cached asset data : Error : ", error),
                          QzDebug::Mask::Resources);
        mCache.reset();
    }
    if (!mCache) {
        mCache.emplace();
    }
}

void ResourceManager::AddToCache(const std::string& fileName, const std::string& hash) {
    LogUpkeep("Adding/updating: {0} to cache with hash: {1}", fileName, hash);
    Cache().insert_or_assign(fileName, hash);
    StoreCache(Cache());
}

bool ResourceManager::StoreText(const std::string& name, const std::string& text) {
    const std::string hash = GetVersionAssetHash(name);
    if (!hash.empty() && !Strings::EqualsIgnoreCase(hash, engine::ContentHash(text))) {
        QzDebug::LogError("Not storing " + name + ", it is not the listed version", QzDebug::Mask::Resources);
        return false;
    }
    Preferences::SetString(name, text);
    AddToCache(name, hash);
    return true;
}

void ResourceManager::RemoveFromCache(const std::string& fileName) {
    if (Cache().erase(fileName) > 0) {
        StoreCache(Cache());
    }
}

void ResourceManager::ClearCache() {
    Preferences::DeleteKey(kCachedDataKey);
    Preferences::Save();
}

std::pair<std::string, std::string> ResourceManager::SplitAssetName(const std::string& path) {
    const Names parts = Strings::Split(path, '/');
    return {parts[0], parts.size() > 1 ? parts[1] : ""};
}

std::string ResourceManager::GetRootAsset(const std::string& path) {
    const std::string first = GetBundleName(path);
    return Strings::Contains(path, ".") && !Strings::Contains(first, ".") ? path : first;
}

std::string ResourceManager::GetBundleName(const std::string& path) {
    return path.substr(0, path.find('/'));
}

std::string ResourceManager::GetAssetName(const std::string& path) {
    return Strings::Split(path, '/').back();
}

std::string ResourceManager::GetBundleNameFromRemoteUrl(const std::string& url) {
    const Names parts = Strings::Split(url, '/');
    return parts.size() > 1 ? parts[parts.size() - 2] : parts[0];
}

ResourceManager::Names ResourceManager::GetAllDependencies(const std::string& bundle) {
    return mAssetBundleManifest ? mAssetBundleManifest->GetAllDependencies(bundle) : Names();
}

}  // namespace QuivaneGames::AssetLoading
