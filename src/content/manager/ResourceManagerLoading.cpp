// The resource manager's loading, reference counting and releasing.

#include <ostream>

#include "content/ResourceManager.h"
#include "content/loading/AssetConfigData.h"
#include "content/loading/ContentLog.h"
#include "content/loading/Resource.h"
#include "content/scenes/UtBehaviour.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/device/Preferences.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames::AssetLoading {
namespace {

using engine::Object;
using engine::Ref;

// Returns the first match in list order, or null. HasKey ignores letter case, so keys that differ
// only in that lead to the same resource.
std::shared_ptr<Resource> Find(const ResourceManager::Resources& resources, const std::string& key) {
    const auto found =
        std::ranges::find_if(resources, [&](const auto& resource) { return resource->HasKey(key); });
    return found == resources.end() ? nullptr : *found;
}

// A row shows the asset name given when the resource was created. For a bundle loaded without an
// asset that is empty, and its row begins with the comma.
std::string Listing(const ResourceManager::Resources& resources, const std::string& title,
                    const char* whenEmpty) {
    if (resources.empty()) {
        return whenEmpty;
    }
    std::string text = "==========" + title + " assets start===============\n";
    for (const auto& resource : resources) {
        text += Concat(resource->AssetName(), ", ", resource->pRefCount(), "\n");
    }
    return text + "==========" + title + " assets end================";
}

}  // namespace

// Finds only resources whose load has finished; one still on its way is found by
// GetLoadingResource.
std::shared_ptr<Resource> ResourceManager::GetResource(const std::string& key) {
    return Find(mResources, key);
}

std::shared_ptr<Resource> ResourceManager::GetLoadingResource(const std::string& key) {
    return Find(mResourceLoadingList, key);
}

// Callers share one resource per bundle or file: the first creates it and later ones join it. The
// callback may run before this returns, namely for an empty path, for stored text and for a
// resource that is already loaded.
void ResourceManager::Load(const std::string& path, ResourceCallback callback, ResourceType type,
                           std::any userData, bool loadDependency, bool dontDestroyOnLoad,
                           bool downloadOnly) {
    if (GetBundleName(path).empty()) {
        if (QzDebug::CanLog(QzDebug::Mask::Resources)) {
            engine::Log::Error("Error! Trying to load an asset from an empty path.");
        }
        callback(ResourceEvent::ERROR, path, {}, userData);
        return;
    }
    std::string bundle;
    std::string asset;
    std::tie(bundle, asset) = SplitAssetName(path);
    QZ_LOG(Resources, "Loading asset : {0}, BundleName: {1}, AssetName: {2}, ResourceType: {3}", path, bundle,
           asset, type);
    if (Resource::IsBundleType(type)) {
        // The resolved name is the key from here on, so requests for different variants of a
        // bundle meet in the same resource.
        bundle = ResolveVariantName(bundle);
    } else if (GetRootAsset(path) == path) {
        bundle = path;  // A file in a folder, not an asset in a bundle.
        asset.clear();
    }
    // Text stored in the preferences under this very path takes precedence over the file, except
    // in local builds. No resource is created for it, so there is no reference to give back.
    if (type == ResourceType::Text && !PlatformUtilities::IsLocalBuild() &&
        engine::Preferences::HasKey(path)) {
        QZ_LOG(Resources, "Loading : " + path + " from PlayerPrefs.");
        callback(ResourceEvent::COMPLETE, path, {.data = engine::Preferences::GetString(path)}, userData);
        return;
    }
    // The type and the flags of the first caller shape the resource. A later caller's type affects
    // only how its own entry is answered.
    if (!GetResource(bundle) && !GetLoadingResource(bundle)) {
        StartLoading(
            std::make_shared<Resource>(bundle, asset, loadDependency, dontDestroyOnLoad, type, downloadOnly));
    }
    Join({bundle, asset, type, std::move(userData), std::move(callback)}, dontDestroyOnLoad);
}

void ResourceManager::LoadById(const std::string& id, ResourceCallback callback, ResourceType type,
                               std::any userData, bool loadDependency, bool dontDestroyOnLoad,
                               bool downloadOnly) {
    Load(AssetConfigData::GetAssetName(id), std::move(callback), type, std::move(userData), loadDependency,
         dontDestroyOnLoad, downloadOnly);
}

void ResourceManager::LoadURL(const std::string& url, ResourceCallback callback, ResourceType type,
                              std::any userData, bool dontDestroyOnLoad, bool downloadOnly) {
    LoadURL(url, std::move(callback), type, std::move(userData), dontDestroyOnLoad, downloadOnly, {});
}

void ResourceManager::LoadPictureURL(const std::string& url, ResourceCallback callback,
                                     engine::PixelSize drawnAt) {
    LoadURL(url, std::move(callback), ResourceType::Texture, {}, false, false, drawnAt);
}

// The whole address serves as the key, and the entry's asset name stays empty. A picture that is
// already known is shared as it is, whatever size this caller asks for.
void ResourceManager::LoadURL(const std::string& url, ResourceCallback callback, ResourceType type,
                              std::any userData, bool dontDestroyOnLoad, bool downloadOnly,
                              engine::PixelSize drawnAt) {
    QZ_LOG(Resources, "LoadURL : " + url);
    if (url.empty()) {
        QzDebug::LogWarning("Trying to load a empty/null url.");
        callback(ResourceEvent::ERROR, url, {}, userData);
        return;
    }
    if (GetResource(url)) {
        QZ_LOG(Resources, "Resource already loaded, trigger loaded event");
    } else if (GetLoadingResource(url)) {
        QZ_LOG(Resources, "The resource is still being loaded, add the event handler.");
    } else {
        QZ_LOG(Resources, "The resource is not loaded yet, add it to the loading list.");
        StartLoading(std::make_shared<Resource>(url, dontDestroyOnLoad, type, downloadOnly, drawnAt));
    }
    // Only a newly created resource takes over dontDestroyOnLoad, through its constructor. Unlike
    // in Load, a later caller does not make an existing one immortal.
    Join({url, "", type, std::move(userData), std::move(callback)}, false);
}

void ResourceManager::LoadCurrentVersion(const std::string& name, ResourceCallback callback,
                                         std::any userData) {
    const ResourceType type = GetResourceType(name);
    // Only text with a newer version on the content server is fetched by address, and it is made
    // immortal so that KillAllLoads leaves it alone. Everything else takes the ordinary way
    // through Load.
    if (type == ResourceType::Text && CanUseContentServer() && IsUpdateAvailable(name, type)) {
        LoadURL(GetAssetURL(name), std::move(callback), type, std::move(userData), true);
    } else {
        Load(name, std::move(callback), type, std::move(userData));
    }
}

void ResourceManager::StartLoading(const std::shared_ptr<Resource>& resource) {
    resource->Start();
    mResourceLoadingList.push_back(resource);
}

// Expects the entry's key to be in one of the two lists, since the result is used without a null
// test.
void ResourceManager::Join(AssetInfo entry, bool makeImmortal) {
    const auto loaded = GetResource(entry._BundleName);
    const auto resource = loaded ? loaded : GetLoadingResource(entry._BundleName);
    if (makeImmortal) {
        resource->MarkImmortal();
    }
    // The entry has to be added before OnResourceLoaded, which answers whatever is waiting. If the
    // load is still running, the entry waits for Finish.
    resource->AddAsset(std::move(entry));
    if (loaded) {
        loaded->OnResourceLoaded();
    }
}

// Answers at once, but only from a bundle that is already loaded. It takes no reference, so
// somebody else must hold the bundle for as long as the asset is used.
Ref<Object> ResourceManager::LoadAssetFromBundle(const std::string& path) {
    if (path.empty()) {
        QzDebug::LogError("Trying to load from null/empty path", QzDebug::Mask::Resources);
        return nullptr;
    }
    const auto [bundle, asset] = SplitAssetName(path);
    const auto resource = GetResource(ResolveVariantName(bundle));
    QZ_LOG(Resources, "LoadAssetFromBundle : path : " + path);
    if (!resource || !resource->Bundle()) {
        QzDebug::LogError("Could not find asset : \"" + path +
                              "\". Make sure the bundle is loaded before calling this function.",
                          QzDebug::Mask::Resources);
        return nullptr;
    }
    return resource->Bundle()->LoadAsset(asset);
}

// Also returns null on failure. It adds a log entry for the case that LoadAssetFromBundle passes
// over in silence: the bundle is there, but the asset is not.
Ref<Object> ResourceManager::RequireAssetFromBundle(const std::string& path) {
    Ref<Object> asset = LoadAssetFromBundle(path);
    if (!asset) {
        engine::Log::Error("There is no asset : " + path);
    }
    return asset;
}

// The "resources" bundle takes precedence, so an asset in it replaces a built-in one of the same
// name.
Ref<Object> ResourceManager::LoadFromResources(const std::string& name) {
    Ref<Object> asset = mResourceBundle ? mResourceBundle->LoadAsset(name) : nullptr;
    if (!asset) {
        asset = engine::BuiltInResources::Load(name);
    }
    if (!asset) {
        QzDebug::LogError("Could not find resource : " + name + " in Resources folder",
                          QzDebug::Mask::Resources);
    }
    return asset;
}

// The test must cope with null, which it gets when there is no bundle or no such asset. An asset
// that it refuses, say one of another type, counts as missing and the built-in one is tried.
Ref<Object> ResourceManager::LoadFromResources(const std::string& name, bool (*accepts)(const Ref<Object>&)) {
    Ref<Object> asset = mResourceBundle ? mResourceBundle->LoadAsset(name) : nullptr;
    if (!accepts(asset)) {
        asset = engine::BuiltInResources::Load(name);
    }
    if (!accepts(asset)) {
        const std::string bundle = mResourceBundle ? mResourceBundle->Name() : "";
        QzDebug::LogError("Could not find : " + name + " in Resources folder and " + bundle + " bundle",
                          QzDebug::Mask::Resources);
    }
    // The last candidate is returned even if it was refused, so the result can be non-null and
    // still not what the caller asked for.
    return asset;
}

std::optional<engine::Bytes> ResourceManager::GetBytes(const std::string& name, bool isURL) {
    // Files are listed under their root path, addresses under the complete address, hence the two
    // ways to build the key.
    const auto resource = GetResource(isURL ? name : GetRootAsset(name));
    if (!resource) {
        QzDebug::LogError("This function must be called after asset has been loaded " + name);
        return std::nullopt;
    }
    switch (resource->Type()) {
        case ResourceType::Texture:
            // A picture keeps its file only while the pictures on show leave room for it.
            if (resource->Data().empty()) {
                QzDebug::LogWarning("The file of " + name + " was not kept beside its picture");
                return std::nullopt;
            }
            return engine::ToBytes(resource->Data());
        case ResourceType::Video:
        case ResourceType::Pdf:
        case ResourceType::AudioClip:
            return engine::ToBytes(resource->Data());
        default:
            QzDebug::LogError(
                Format("IMPLEMENT FUNCTIONALITY FOR TYPE {0} asset name : {1}", resource->Type(), name));
            return std::nullopt;
    }
}

// Only schedules the release, which DoUnload makes at the end of the frame. Without a living
// loader to run the routine, the call does nothing.
void ResourceManager::Unload(const std::string& path, bool forceUnload, bool unloadLoadedObjects,
                             bool unloadDependencies) {
    if (AsyncLoader::pInstance() && !AsyncLoader::pInstance()->Owner()->IsDying()) {
        AsyncLoader::Run(DoUnload(path, forceUnload, unloadLoadedObjects, unloadDependencies));
    }
}

// The path is taken by value because the routine goes on after the caller's string may be gone.
engine::Routine ResourceManager::DoUnload(std::string path, bool forceUnload, bool unloadLoadedObjects,
                                          bool unloadDependencies) {
    // The wait lets a Load later in the same frame save the content: with one reference, Unload
    // followed by Load makes 2, and the release then leaves 1 instead of freeing it.
    co_await engine::EndOfFrame();
    // An address is its own key. A content path is cut to its root and resolved to the active
    // variant, as Load did when it listed the bundle.
    const bool isUrl = path.find("://") != std::string::npos;
    const std::string key = isUrl ? path : ResolveVariantName(GetRootAsset(path));
    if (key.empty()) {
        co_return;
    }
    const auto resource = GetResource(key);
    if (!resource) {
        if (QzDebug::CanLog(kUpkeepAreas)) {
            QzDebug::LogError("DoUnload : Failed to find asset " + key, QzDebug::Mask::Resources);
        }
    } else if (resource->Release(forceUnload, unloadLoadedObjects, unloadDependencies)) {
        mLoadedAssetsList.erase(key);
        std::erase(mResources, resource);
        LogUpkeep("Unloaded : {0}", key);
    } else {
        LogUpkeep("DoUnload : Did not unload resource {0}, might have references", key);
    }
}

// Takes the load off the list without stopping it. Its request goes on, and those who already wait
// are still answered. A new Load of the same key no longer finds it and starts afresh.
bool ResourceManager::Kill(const std::string& path) {
    if (path.empty()) {
        QZ_LOG_WARNING(Resources, "Trying to kill an empty/null path");
        return false;
    }
    return std::erase(mResourceLoadingList, GetLoadingResource(GetRootAsset(path))) > 0;
}

void ResourceManager::KillAllLoads() {
    QZ_LOG(Resources, "========== KillAllLoads ================");
    // Goes through a copy, since Cancel removes the resource from the list.
    for (const auto& resource : Resources(mResourceLoadingList)) {
        // A load whose first attempt is still running is left alone. Those cancelled are in a
        // retry or waiting for dependencies, and their callers receive ERROR.
        if (!resource->IsImmortal() && resource->HasBeenAnswered()) {
            resource->Cancel();
        }
    }
    UtBehaviour::StopAll();
}

// Looks among the running loads first and then among the finished ones. False means that the path
// is empty or in neither list.
bool ResourceManager::MarkImmortal(const std::string& path) {
    if (path.empty()) {
        QzDebug::LogWarning("Trying to immortalize an empty/null path", QzDebug::Mask::Resources);
        return false;
    }
    const auto loading = GetLoadingResource(GetRootAsset(path));
    const auto resource = loading ? loading : GetResource(GetRootAsset(path));
    if (resource) {
        resource->MarkImmortal();
    }
    return resource != nullptr;
}

// The path must be the key as listed, variant included, for nothing is resolved here.
bool ResourceManager::ReleaseBundleData(const std::string& path) {
    const auto resource = GetResource(path);
    if (!resource || !resource->Bundle()) {
        return false;
    }
    // Objects already loaded from the bundle stay usable. The resource keeps its place in the list
    // and its references, so Unload is still due.
    resource->Bundle()->Unload(false);
    return true;
}

void ResourceManager::UnloadResourceBundle() {
    if (mResourceBundle) {
        QZ_LOG(Resources, "Trying to unload resource bundle \"resources\"");
        // Even though this is forced, references held by dependent bundles keep the bundle loaded.
        Unload(ResourcesBundleName, true, true, true);
    }
}

void ResourceManager::Dump(std::ostream& writer, bool /*verbose*/) {
    writer << Listing(mResources, "Loaded", "==========No Assets Loaded assets================") << '\n'
           << Listing(mResourceLoadingList, "Loading", "==========No Assets waiting to load================")
           << '\n';
}

}  // namespace QuivaneGames::AssetLoading
