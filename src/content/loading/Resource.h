#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/loading/AsyncLoader.h"

namespace engine {
class AssetBundle;
}

namespace QuivaneGames::AssetLoading {

/// One caller waiting for a resource.
struct AssetInfo {
    /// "bundle/asset", or whichever of the two is set.
    std::string Path() const;

    std::string _BundleName;
    std::string _AssetName;
    ResourceType _Type = ResourceType::NONE;
    std::any _UserData;
    ResourceCallback _Event;
};

/// One bundle or file: its request, the callers who wait for it, its references and, once loaded, its
/// content. The resource manager's lists and the running request share it.
class Resource : public std::enable_shared_from_this<Resource> {
public:
    /// A content path, which is resolved anew for each attempt.
    Resource(std::string bundle, std::string asset, bool loadDependency, bool dontDestroyOnLoad,
             ResourceType type, bool downloadOnly);
    /// A full address.
    /// A full address. A picture is shrunk to `drawnAt`, the size it is drawn at.
    Resource(std::string url, bool dontDestroyOnLoad, ResourceType type, bool downloadOnly,
             engine::PixelSize drawnAt = {});

    static bool IsBundleType(ResourceType type) {
        return type == ResourceType::AssetBundle || type == ResourceType::Object;
    }

    /// Asks for the dependencies and makes the first attempt.
    void Start();
    /// Adds a waiting entry, and with it a reference.
    void AddAsset(AssetInfo entry);
    /// Answers the waiting entries of a resource that is already loaded.
    void OnResourceLoaded();
    /// Ends the load with ERROR for everyone who waits.
    void Cancel();

    /// Gives one reference back, or all that no dependent bundle holds. True when that freed the content.
    bool Release(bool forceUnload, bool unloadLoadedObjects, bool unloadDependencies);
    void Reset();
    void AddSourceInfo(bool /*removeReference*/) {}

    /// In any letter case.
    bool HasKey(const std::string& key) const;
    std::string Path() const;
    std::string ToString() const;
    const std::string& AssetName() const { return mAssetName; }
    ResourceType Type() const { return mResourceType; }
    int pRefCount() const { return mRefCount; }
    /// The size that a downloaded picture was shrunk to cover as it was decoded, that of the first to ask for
    /// it; empty for the screen's.
    engine::PixelSize DrawnAt() const { return mDrawnAt; }
    void SetRefCount(int count) { mRefCount = count; }

    bool IsImmortal() const { return mImmortal; }
    void MarkImmortal() { mImmortal = true; }
    /// Whether a request of it has ended, well or badly.
    bool HasBeenAnswered() const { return mObject != nullptr; }

    engine::Ref<engine::AssetBundle> Bundle() const;
    /// The file as it arrived.
    const std::string& Data() const {
        static const std::string kNothing;
        return mObject ? mObject->Data() : kNothing;
    }

private:
    struct Dependency {
        std::shared_ptr<Resource> resource;
        /// How many of its references are held for this resource's sake.
        int references = 0;
    };

    static void SendEvent(ResourceEvent event, const AssetInfo& entry, const ResourceObject& loaded);

    void Load();
    void Request(const std::string& address);
    void OnResourceLoaded(const AsyncLoader::Request& request, float progress, bool complete);
    bool Retry();
    void Finish();
    void HandOverTo(Resource& twin);
    /// Leaves the loading list and gives up references, dependencies and content.
    void Abandon(bool unloadLoadedObjects);
    void Fail(const std::string& reason);
    void Deliver(const AssetInfo& entry, bool withContent);
    void SendError(const AssetInfo& entry, const std::string& reason) const;

    void LoadDependencies(const std::vector<std::string>& names);
    void OnDependencyLoaded(ResourceEvent event, const std::string& url);
    Dependency& DependencyOn(const std::shared_ptr<Resource>& resource);
    void HoldDependencies();
    void ReleaseDependencies(bool forceUnload, bool unloadLoadedObjects);
    int ReferencesOfDependents() const;
    void DestroyContent(bool unloadLoadedObjects);

    std::vector<AssetInfo> mAssets;
    std::string mAssetName;
    std::string mBundleName;
    int mRefCount = 0;
    ResourceType mResourceType = ResourceType::NONE;
    bool mIsUrl = false;
    bool mLoadDependency = false;
    bool mDownloadOnly = false;
    engine::PixelSize mDrawnAt;
    bool mImmortal = false;
    /// The last address was not the shipped copy, so the next attempt uses that.
    bool mIsRemoteAsset = false;
    /// The last request that ended. It holds the content.
    AsyncLoader::Request mObject;
    bool mIsRequesting = false;
    bool mHasFailed = false;
    int mRetryCount = 2;
    int mNumDependencies = 0;
    std::string mFailedDependency;
    std::vector<Dependency> mDependencies;
};

}  // namespace QuivaneGames::AssetLoading
