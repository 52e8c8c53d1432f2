#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/LoadingScreen.h"
#include "content/ResourceTypes.h"
#include "engine/assets/Bitmap.h"
#include "engine/core/Event.h"
#include "engine/core/Files.h"
#include "engine/core/Routine.h"

namespace engine {
class AssetBundle;
class BundleManifest;
}  // namespace engine

namespace QuivaneGames::AssetLoading {

class Resource;
struct AssetInfo;

/// Loads all content by path, counts its references and switches scenes. A path is "bundle", "bundle/asset"
/// or a file name. It is served from the data shipped with the app, from a copy cached on the device or,
/// unless the build is a local one, from the content server. Main thread only.
class ResourceManager {
public:
    using ResourceType = AssetLoading::ResourceType;
    using Names = std::vector<std::string>;
    using Resources = std::vector<std::shared_ptr<Resource>>;

    static constexpr const char* mAssetVersionListFileName = "version_list.json";
    static constexpr const char* ResourcesBundleName = "resources";
    static constexpr const char* PrimaryPrefetchList = "prefetch_list.json";
    static constexpr const char* SecondaryPrefetchList = "prefetch_list_secondary.json";

    // Initialisation

    /// Loads the manifest, the version list and the "resources" bundle. It always ends: what cannot be had is
    /// logged and done without.
    static void Init(engine::Callback<> callback, InitMode initMode = InitMode::Default);
    /// Runs the callback at once when the manager is ready.
    static void RegisterOnReadyCallback(engine::Callback<> callback);
    static void UnregisterOnReadyCallback(const engine::Callback<>& callback);
    /// Whether a version list is held, even an empty one.
    static bool pIsReady() { return mAssetVersions.has_value(); }
    static InitMode pInitMode() { return mInitMode; }
    static void SetInitMode(InitMode initMode) { mInitMode = initMode; }
    /// Takes the answer of AsyncLoader::LoadManifest; none when no source had a manifest.
    static void OnManifestLoaded(const engine::Ref<engine::BundleManifest>& manifest);

    // Variants, highest priority first

    static void AddVariant(const std::string& variant);
    static void RemoveVariant(const std::string& variant);
    static void ClearVariants();
    /// Adds "hd" when the device has more megabytes of memory than this, else "sd".
    static void SetVariant(int minMemory);
    static const Names& pVariants() { return mVariants; }
    static const Names& Variants() { return mVariants; }
    /// "board.hd" for "board"; a name without variants comes back unchanged.
    static std::string ResolveVariantName(const std::string& name);

    // Versions and addresses

    static ResourceType GetResourceType(const std::string& path);
    static bool IsTextAsset(const std::string& path);
    /// Empty, with an error logged, for a name that the version list lacks.
    static std::string GetVersionAssetHash(const std::string& name);
    static std::uint64_t GetBundleSize(const std::string& name);
    static std::uint64_t GetBundlesSize(const Names& names);
    static void SetAssetVersions(VersionList versions) { mAssetVersions = std::move(versions); }

    static std::string BundledAssetsAssetName();
    /// The shipped-asset list (path to hash) as its text asset has it.
    static std::optional<engine::StringMap> GetDefaultVersionList();
    static const std::optional<engine::StringMap>& pShippedAssets() { return mShippedAssets; }
    static std::string GetBundledAssetHash(const std::string& name);
    static bool IsShippedWithApp(const std::string& path);

    /// Whether the build is not a local one and the device is online.
    static bool CanUseContentServer();
    /// The address of the current version on the content server.
    static std::string GetAssetURL(const std::string& name);
    static bool IsUpdateAvailable(const std::string& path, ResourceType type);
    /// The address to load from, and whether it is anything but the last resort, the shipped copy. The
    /// address is empty for a path that would lead out of the content folders.
    static std::pair<std::string, bool> ResolvePath(const std::string& path, ResourceType type,
                                                    bool forceLocal);
    /// False for an absolute name and for one that climbs out of its folder.
    static bool IsContentName(const std::string& name);

    // Copies cached on the device

    static bool IsCached(const std::string& path, ResourceType type);
    static bool IsAssetBundleCached(const std::string& name);
    static Names GetCachedVersions(const std::string& name);
    /// Path of the cached copy, such as "texts/help.txt", to its hash.
    static const engine::StringMap& pCache() { return Cache(); }
    static void AddToCache(const std::string& fileName, const std::string& hash);
    static void RemoveFromCache(const std::string& fileName);
    /// Keeps a text in the preferences as the current version. False, with an error logged, when it is not
    /// that version: recorded under its hash, it would never be replaced.
    static bool StoreText(const std::string& name, const std::string& text);
    /// Forgets the stored map; the one in memory stays.
    static void ClearCache();

    // Paths

    /// The first two parts of the path; a missing one is empty.
    static std::pair<std::string, std::string> SplitAssetName(const std::string& path);
    /// The bundle of "bundle/asset"; the whole path of a file such as "texts/help.txt".
    static std::string GetRootAsset(const std::string& path);
    static std::string GetBundleName(const std::string& path);
    static std::string GetAssetName(const std::string& path);
    /// The bundle of an address that ends in "bundle/hash".
    static std::string GetBundleNameFromRemoteUrl(const std::string& url);
    static Names GetAllDependencies(const std::string& bundle);

    // Loading. Each load that completes takes one reference, which Unload gives back.

    /// What is already loaded is answered before Load returns. `dontDestroyOnLoad` protects a pending load
    /// from a change of scene. With `downloadOnly` the first answer carries no bundle, clip or bytes.
    static void Load(const std::string& path, ResourceCallback callback, ResourceType type,
                     std::any userData = {}, bool loadDependency = true, bool dontDestroyOnLoad = false,
                     bool downloadOnly = false);
    /// Loads the path that the asset mapping gives for `id`.
    static void LoadById(const std::string& id, ResourceCallback callback, ResourceType type,
                         std::any userData = {}, bool loadDependency = true, bool dontDestroyOnLoad = false,
                         bool downloadOnly = false);
    static void LoadURL(const std::string& url, ResourceCallback callback, ResourceType type,
                        std::any userData = {}, bool dontDestroyOnLoad = false, bool downloadOnly = false);
    /// A picture from the web, shrunk as it is decoded to the size it is drawn at. Whoever asks for it
    /// while it loads shares that size.
    static void LoadPictureURL(const std::string& url, ResourceCallback callback, engine::PixelSize drawnAt);

    /// Loads a bundle or file by its type. A text with an update comes from the content server, where Load
    /// would answer with the stored copy. The callback's path is the one to unload.
    static void LoadCurrentVersion(const std::string& name, ResourceCallback callback, std::any userData);

    /// An asset of a bundle that is already loaded.
    static engine::Ref<engine::Object> LoadAssetFromBundle(const std::string& path);
    template <class T>
    static engine::Ref<T> LoadAssetFromBundle(const std::string& path) {
        return RequireAssetFromBundle(path).As<T>();
    }

    /// From the "resources" bundle, or else the built-in resources. A template is an engine::SceneObject.
    static engine::Ref<engine::Object> LoadFromResources(const std::string& name);
    template <class T>
    static engine::Ref<T> LoadFromResources(const std::string& name) {
        const auto accepts = [](const engine::Ref<engine::Object>& object) { return bool(object.As<T>()); };
        return LoadFromResources(name, accepts).template As<T>();
    }

    /// The file behind a loaded texture, clip, video or document. None for a texture whose file was not kept.
    static std::optional<engine::Bytes> GetBytes(const std::string& name, bool isURL);
    static bool IsAssetLoaded(const std::string& path) { return mLoadedAssetsList.contains(path); }
    /// Keys are compared in any letter case.
    static std::shared_ptr<Resource> GetResource(const std::string& key);
    static std::shared_ptr<Resource> GetLoadingResource(const std::string& key);
    static const Resources& pResources() { return mResources; }
    static const Resources& pResourcesLoadingList() { return mResourceLoadingList; }

    // Releasing

    /// Gives one reference back at the end of the frame, or all of them with `forceUnload`. A bundle stays
    /// for as long as a loaded one depends on it.
    static void Unload(const std::string& path, bool forceUnload = false, bool unloadLoadedObjects = true,
                       bool unloadDependencies = true);
    /// Takes a pending load off the list. Its request goes on, and is answered.
    static bool Kill(const std::string& path);
    /// Ends, with ERROR, the loads that wait for a retry or for a dependency, unless they are immortal.
    static void KillAllLoads();
    static bool MarkImmortal(const std::string& path);
    /// Closes a bundle and keeps the objects loaded from it.
    static bool ReleaseBundleData(const std::string& path);
    static void UnloadResourceBundle();
    static void Dump(std::ostream& writer, bool verbose = false);
    static void DumpLoadedAssetInfo() {}

    // Scenes

    /// Puts up the loading screen, which stays until DestroyLoadingScreen, and replaces the scene.
    static void LoadScene(const std::string& sceneName);
    static void ReloadScene();
    static void DestroyLoadingScreen();
    /// Frees memory one second from now.
    static void UnloadUnusedAssets();
    static bool IsBundledLevel(const std::string& sceneName);
    static const std::string& pCurrentScene();
    static const std::string& pLastScene() { return mLastScene; }
    static bool pIsSceneLoading() { return mIsSceneLoading; }
    static engine::Ref<LoadingScreen> pUiLoadingScreen() { return mUiLoadingScreen; }

    /// When set, makes the loading screen in place of the template.
    static inline std::function<engine::Ref<LoadingScreen>()> LoadLoadingScreenFunc;
    static inline engine::Event<std::string> OnLoadSceneRequested;
    /// Raised a moment after a requested scene has loaded; for the first scene of a run, twice.
    static inline engine::Event<std::string> OnSceneLoadedEvent;
    /// Raised when a requested scene cannot be had, after the loader's retries and the shipped copy. The
    /// previous scene stays, without a loading screen.
    static inline engine::Event<std::string> OnSceneLoadFailedEvent;

private:
    friend class Resource;

    static void LoadURL(const std::string& url, ResourceCallback callback, ResourceType type,
                        std::any userData, bool dontDestroyOnLoad, bool downloadOnly,
                        engine::PixelSize drawnAt);

    static void OnVersionListLoaded(const std::optional<VersionList>& versions);
    static void LoadResourceBundle();
    static void OnResourceBundleLoaded(ResourceEvent event, const std::string& url,
                                       const ResourceObject& loaded, const std::any& userData);
    static void OnResourceManagerReady();
    static const AssetData* FindVersion(const std::string& name);
    static engine::StringMap& Cache();
    static void ReadCache();

    static void StartLoading(const std::shared_ptr<Resource>& resource);
    /// Adds the entry to the loaded or loading resource that it names.
    static void Join(AssetInfo entry, bool makeImmortal);
    static engine::Ref<engine::Object> RequireAssetFromBundle(const std::string& path);
    static engine::Ref<engine::Object> LoadFromResources(const std::string& name,
                                                         bool (*accepts)(const engine::Ref<engine::Object>&));
    static engine::Routine DoUnload(std::string path, bool forceUnload, bool unloadLoadedObjects,
                                    bool unloadDependencies);

    static void SubscribeToSceneLoads();
    static void ShowLoadingScreen();
    static void ProcessLoadScene();
    static void LoadSceneAsync(const std::string& sceneName);
    static void OnStreamedLevelLoaded(ResourceEvent event, const std::string& path,
                                      const ResourceObject& loaded, const std::any& request);
    /// `subscribed`: a direct load, which added one subscription to the engine's scene notices.
    static void OpenCurrentScene(bool subscribed);
    static void OnSceneLoadFailed(int request);
    static void OnSceneLoaded(const std::string& sceneName);
    static engine::Routine DelayedLoadEvent(float seconds);
    static engine::Routine DelayedUnloadUnusedAssets(float seconds);

    static inline InitMode mInitMode = InitMode::Default;
    static inline engine::Event<> OnReady;
    static inline Names mVariants;
    static inline engine::Ref<engine::BundleManifest> mAssetBundleManifest;
    static inline Names mBundlesWithVariant;
    static inline engine::Ref<engine::AssetBundle> mResourceBundle;
    static inline std::optional<engine::StringMap> mShippedAssets;
    static inline std::optional<VersionList> mAssetVersions;
    static inline std::optional<engine::StringMap> mCache;

    static inline Resources mResourceLoadingList;
    static inline Resources mResources;
    static inline std::set<std::string> mLoadedAssetsList;

    static inline std::string mCurrentScene;
    static inline std::string mLastScene;
    static inline bool mIsSceneLoading = false;
    /// Counts the calls of LoadScene, to tell the answer to an overtaken one.
    static inline int mSceneRequest = 0;
    /// The scene in which Init ran, until the engine has announced it or another.
    static inline std::string mSceneAtInit;
    static inline engine::Ref<LoadingScreen> mUiLoadingScreen;
};

}  // namespace QuivaneGames::AssetLoading
