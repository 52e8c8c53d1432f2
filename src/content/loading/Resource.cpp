/*
 * Carries one bundle or file from its first request to delivery, and later to release. Start asks
 * for dependencies and then for the content; each ended attempt comes back through
 * OnResourceLoaded, which either retries or calls Finish. Finish goes on only once the content's
 * request and the last dependency have both ended, then fails, hands over to a resource with the
 * same key, or moves this one from the manager's loading list to its loaded list and answers the
 * waiting entries. The reference count grows with each entry, and the counts held on dependencies
 * follow it up and down.
 */
#include "content/loading/Resource.h"

#include "content/ResourceManager.h"
#include "content/loading/ContentLog.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Orphans.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames::AssetLoading {
namespace {

// With one part empty the sum is just the other part, so no stray slash appears: "ui" and "" give
// "ui", "ui" and "logo" give "ui/logo".
std::string JoinPath(const std::string& bundle, const std::string& asset) {
    return bundle.empty() || asset.empty() ? bundle + asset : bundle + "/" + asset;
}

std::string NameOf(const ResourceCallback& callback) {
    return Concat(callback.Receiver(), "::", callback.FunctionName());
}

}  // namespace

std::string AssetInfo::Path() const {
    return JoinPath(_BundleName, _AssetName);
}

Resource::Resource(std::string bundle, std::string asset, bool loadDependency, bool dontDestroyOnLoad,
                   ResourceType type, bool downloadOnly)
    : mAssetName(std::move(asset)),
      mBundleName(std::move(bundle)),
      mResourceType(type),
      mLoadDependency(loadDependency),
      mDownloadOnly(downloadOnly),
      mImmortal(dontDestroyOnLoad) {}

// Only bundle types get a bundle name from the address. For other types it stays empty, and the
// address kept in mAssetName is the key. Dependencies are switched off for a resource made this
// way.
Resource::Resource(std::string url, bool dontDestroyOnLoad, ResourceType type, bool downloadOnly,
                   engine::PixelSize drawnAt)
    : Resource(IsBundleType(type) ? ResourceManager::GetBundleNameFromRemoteUrl(url) : "", url, false,
               dontDestroyOnLoad, type, downloadOnly) {
    mIsUrl = true;
    mDrawnAt = drawnAt;
}

// The asset name counts as a key only for an address. For a content path it is merely what the
// first caller wanted from the bundle, and other callers share that bundle for other assets.
bool Resource::HasKey(const std::string& key) const {
    return (!mBundleName.empty() && Strings::EqualsIgnoreCase(mBundleName, key)) ||
           (mIsUrl && Strings::EqualsIgnoreCase(mAssetName, key));
}

std::string Resource::Path() const {
    return JoinPath(mBundleName, mAssetName);
}

std::string Resource::ToString() const {
    return Format("url:{0}, ref count:{1}", Path(), mRefCount);
}

engine::Ref<engine::AssetBundle> Resource::Bundle() const {
    return mObject ? mObject->GetAsset().As<engine::AssetBundle>() : nullptr;
}

// Entry and reference go together, so a caller who was answered with COMPLETE owes one Unload.
void Resource::AddAsset(AssetInfo entry) {
    ++mRefCount;
    mAssets.push_back(std::move(entry));
}

void Resource::Start() {
    // Dependencies come first so that mNumDependencies is set before this resource's own request
    // can end and reach Finish.
    if (mLoadDependency && IsBundleType(mResourceType)) {
        LoadDependencies(ResourceManager::GetAllDependencies(mBundleName));
    }
    Load();
}

void Resource::Load() {
    std::string address = mAssetName;
    if (!mIsUrl) {
        // The flag goes in as the outcome of the previous attempt and comes back as that of this
        // one, so a retry can get another address. An address given by the caller skips this and
        // leaves the flag false.
        std::tie(address, mIsRemoteAsset) =
            ResourceManager::ResolvePath(mBundleName, mResourceType, mIsRemoteAsset);
        QZ_LOG(Resources, "Loading : " + address);
    }
    Request(address);
}

void Resource::Request(const std::string& address) {
    mIsRequesting = true;
    const AsyncLoader::RequestCallback callback{
        engine::kNoReceiver,
        [self = shared_from_this()](const AsyncLoader::Request& request, float progress, bool complete) {
            self->OnResourceLoaded(request, progress, complete);
        }};
    if (IsBundleType(mResourceType)) {
        AsyncLoader::Run(AsyncLoader::LoadAssetBundle(address, callback,
                                                      ResourceManager::GetVersionAssetHash(mBundleName)));
    } else {
        AsyncLoader::Run(AsyncLoader::Load(address, callback, mResourceType, mDrawnAt));
    }
}

void Resource::OnResourceLoaded(const AsyncLoader::Request& request, float progress, bool complete) {
    if (!complete) {
        // Iterates over a copy, because a listener may load the same key again, which appends to
        // mAssets and could move its elements.
        for (const AssetInfo& entry : std::vector(mAssets)) {
            // A listener may cancel the load, and nothing follows the ERROR that this sends.
            if (!mHasFailed) {
                SendEvent(ResourceEvent::PROGRESS, entry,
                          {.progress = progress, .downloadedBytes = request->DownloadedBytes()});
            }
        }
        return;
    }
    QZ_LOG(Resources, "Resources::OnResourceLoaded: Loaded " + request->GetUrl());
    // Stored for failed attempts too: Finish takes the error from it, and HasBeenAnswered becomes
    // true from the first ended attempt on.
    mObject = request;
    mIsRequesting = false;
    // The load was failed or cancelled while this request was still running. Its entries have had
    // their ERROR, so nobody is left to take the content.
    if (mHasFailed) {
        engine::DestroyNow(request->GetAsset());
    } else if (request->Succeeded() || !Retry()) {
        Finish();
    }
}

// The count starts at 2. The first two failures bring it to 1 and 0 and each start a new attempt.
// The third brings it to -1 and earns one more only if the last address was remote. The fourth
// gives up, so there are three attempts or four.
bool Resource::Retry() {
    --mRetryCount;
    if (mRetryCount >= 0) {
        QZ_LOG_WARNING(Resources, "Warning! Failed to load " + Path() + ", Retrying");
    } else if (mRetryCount == -1 && mIsRemoteAsset) {
        QZ_LOG(Resources, "Failed to load remote asset " + Path() + ", forcing to load asset locally.");
    } else {
        return false;
    }
    // Kill may have removed the resource from the list. Back in it, the resource can be found by
    // new callers, who join it instead of starting another load.
    if (std::ranges::count(ResourceManager::mResourceLoadingList, shared_from_this()) == 0) {
        ResourceManager::mResourceLoadingList.push_back(shared_from_this());
    }
    Load();
    return true;
}

void Resource::Finish() {
    // Checked before the error, so even a failed load reports only after its last dependency has
    // answered. OnDependencyLoaded then calls this again.
    if (mNumDependencies > 0) {
        QZ_LOG(Resources, "Resources::OnResourceLoaded: {0} dependencies remaining {1}, returning",
               mObject->GetUrl(), mNumDependencies);
    } else if (!mObject->Succeeded()) {
        Fail(mObject->Error());
    } else if (!mFailedDependency.empty()) {
        Fail("Could not load the dependency " + mFailedDependency);
    } else if (const auto twin = ResourceManager::GetResource(mIsUrl ? mAssetName : mBundleName)) {
        HandOverTo(*twin);
    } else {
        // The lists are changed before anyone is told, so a listener that loads the same key from
        // its callback finds the loaded resource and is answered at once.
        std::erase(ResourceManager::mResourceLoadingList, shared_from_this());
        ResourceManager::mResources.push_back(shared_from_this());
        HoldDependencies();
        // Emptying mAssets first keeps an entry that a listener adds during the loop out of this
        // round; Join has that one answered itself.
        for (const AssetInfo& entry : std::exchange(mAssets, {})) {
            ResourceManager::mLoadedAssetsList.insert(entry._BundleName);
            Deliver(entry, !mDownloadOnly);
        }
    }
}

/// A killed load goes on, so the same key can be fetched twice at a time. Only the first to arrive is kept.
void Resource::HandOverTo(Resource& twin) {
    Abandon(false);
    for (AssetInfo& entry : std::exchange(mAssets, {})) {
        // Abandon has set the count here to zero, and each entry moved brings its reference to the
        // twin.
        twin.AddAsset(std::move(entry));
    }
    twin.OnResourceLoaded();
}

void Resource::OnResourceLoaded() {
    // The new entries have already raised mRefCount, so the dependencies are topped up before a
    // listener can give anything back.
    HoldDependencies();
    for (const AssetInfo& entry : std::exchange(mAssets, {})) {
        if (entry._Type == ResourceType::Text) {
            QZ_LOG(Resources, "Contents of : " + Path() + "\n" + Data());
        }
        // Content is passed even if the resource was first loaded for download only.
        Deliver(entry, true);
    }
}

void Resource::Deliver(const AssetInfo& entry, bool withContent) {
    ResourceObject loaded;
    switch (entry._Type) {
        case ResourceType::Object:
            loaded.object = Bundle() ? Bundle()->LoadAsset(entry._AssetName) : nullptr;
            // An empty asset name asks for the bundle alone and completes with a null object. A
            // name that the bundle lacks is an error, and the reference taken for this entry is
            // given back.
            if (!loaded.object && !entry._AssetName.empty()) {
                ResourceManager::Unload(entry._BundleName);
                SendError(entry, "The bundle has no such asset");
                return;
            }
            break;
        case ResourceType::Texture:
        case ResourceType::AssetBundle:
        case ResourceType::AudioClip:
            // A download-only load completes without content, except for textures here and text
            // below, which are handed over regardless.
            if (withContent || entry._Type == ResourceType::Texture) {
                loaded.object = mObject->GetAsset();
            }
            break;
        case ResourceType::Text:
        case ResourceType::Video:
        case ResourceType::Pdf:
            if (withContent || entry._Type == ResourceType::Text) {
                loaded.data = Data();
            }
            break;
        case ResourceType::NONE:
            break;
    }
    QZ_LOG(Resources, "Sending COMPLETE event for " + Path() + " to " + NameOf(entry._Event));
    SendEvent(ResourceEvent::COMPLETE, entry, loaded);
}

void Resource::Cancel() {
    if (!mHasFailed) {
        Fail("The load was cancelled");
    }
}

void Resource::Abandon(bool unloadLoadedObjects) {
    // The count must be zero before ReleaseDependencies, which gives back whatever exceeds it;
    // this way it gives back everything.
    mRefCount = 0;
    std::erase(ResourceManager::mResourceLoadingList, shared_from_this());
    ReleaseDependencies(false, true);
    DestroyContent(unloadLoadedObjects);
}

void Resource::Fail(const std::string& reason) {
    // Set before any listener runs: it stops the PROGRESS loop, makes a second Cancel do nothing,
    // and tells late answers that the load is over.
    mHasFailed = true;
    Abandon(true);
    for (const AssetInfo& entry : std::exchange(mAssets, {})) {
        SendError(entry, reason);
    }
}

void Resource::SendError(const AssetInfo& entry, const std::string& reason) const {
    QZ_LOG(Resources, "Sending ERROR event for {0} to {1} for asset : {2}", Path(), NameOf(entry._Event),
           entry._AssetName);
    QzDebug::LogError(Format("Failed to load asset : {0}, URL : {1}, Asset : {2}, Error : {3}", Path(),
                             mObject ? mObject->GetUrl() : "", entry._AssetName, reason),
                      QzDebug::Mask::Resources);
    SendEvent(ResourceEvent::ERROR, entry, {});
}

void Resource::SendEvent(ResourceEvent event, const AssetInfo& entry, const ResourceObject& loaded) {
    if (entry._Event.IsSet() && !entry._Event) {
        QZ_LOG_WARNING(Resources, "Target object is null for : {0}, URL: {1}", entry._Event.FunctionName(),
                       entry._AssetName);
    }
    // One listener's exception must not leave the others waiting.
    engine::Guarded([&] { entry._Event(event, entry.Path(), loaded, entry._UserData); });
}

void Resource::LoadDependencies(const std::vector<std::string>& names) {
    // The full number is set before the loop because a dependency that is already loaded answers
    // inside Load. Counting up along the way would reach zero too early.
    mNumDependencies = static_cast<int>(names.size());
    const ResourceCallback callback{
        engine::kNoReceiver,
        [self = shared_from_this()](ResourceEvent event, const std::string& url, const auto&, const auto&) {
            self->OnDependencyLoaded(event, url);
        }};
    for (const std::string& name : names) {
        // A dependency is loaded without its own dependencies, so the list must already contain
        // the indirect ones.
        ResourceManager::Load(name, callback, ResourceType::AssetBundle, {}, false, mImmortal);
    }
}

void Resource::OnDependencyLoaded(ResourceEvent event, const std::string& url) {
    if (event == ResourceEvent::PROGRESS) {
        return;
    }
    if (event == ResourceEvent::ERROR) {
        QzDebug::LogError("Failed to load : " + url, QzDebug::Mask::Resources);
        mFailedDependency = url;
    } else {
        QZ_LOG(Resources, "Loaded dependency \"{0}\" for \"{1}\"", url, mBundleName);
        // Loading the dependency gave it one reference. Recording that here makes HoldDependencies
        // add only what is still lacking.
        ++DependencyOn(ResourceManager::GetResource(url)).references;
    }
    --mNumDependencies;
    QZ_LOG(Resources, "Remaining dependency files for \"{0}\" : {1}", mBundleName, mNumDependencies);
    // This resource failed while the dependency was loading. With mRefCount at 0, the reference
    // just recorded goes straight back.
    if (mHasFailed) {
        ReleaseDependencies(false, true);
    } else if (mNumDependencies == 0 && mObject && !mIsRequesting) {
        Finish();
    }
}

// A new record starts at zero references. The result points into mDependencies and is valid only
// until the next record is added.
Resource::Dependency& Resource::DependencyOn(const std::shared_ptr<Resource>& resource) {
    const auto known = std::ranges::find(mDependencies, resource, &Dependency::resource);
    return known != mDependencies.end() ? *known : mDependencies.emplace_back(Dependency{resource});
}

/// Each reference to this resource also holds one to each of its loaded dependencies.
void Resource::HoldDependencies() {
    if (mIsUrl || !IsBundleType(mResourceType)) {
        return;
    }
    for (const std::string& name : ResourceManager::GetAllDependencies(mBundleName)) {
        // Loaded bundles are listed under their variant's name, so the plain name is resolved
        // first. A dependency that is not loaded is passed over.
        if (const auto resource = ResourceManager::GetResource(ResourceManager::ResolveVariantName(name))) {
            // With mRefCount 3 and 1 already held, two more references are added to the
            // dependency; with 3 held, none.
            for (Dependency& held = DependencyOn(resource); held.references < mRefCount; ++held.references) {
                ++resource->mRefCount;
            }
        }
    }
}

void Resource::ReleaseDependencies(bool forceUnload, bool unloadLoadedObjects) {
    for (Dependency& held : mDependencies) {
        // With 3 held and mRefCount down to 1, the surplus is 2 and Unload runs twice. A forced
        // unload needs only one call, as it drops the dependency's count in one go.
        const int surplus = std::max(held.references - mRefCount, 0);
        // Lowered before the unloads take effect, since Release on the dependency reads this
        // number through ReferencesOfDependents.
        held.references -= surplus;
        for (int unloads = forceUnload ? std::min(surplus, 1) : surplus; unloads > 0; --unloads) {
            ResourceManager::Unload(held.resource->mBundleName, forceUnload, unloadLoadedObjects, true);
        }
    }
}

int Resource::ReferencesOfDependents() const {
    int references = 0;
    // Both lists count, because a bundle that is still loading may already hold dependencies that
    // have arrived.
    for (const auto* list : {&ResourceManager::mResources, &ResourceManager::mResourceLoadingList}) {
        for (const auto& other : *list) {
            for (const Dependency& held : other->mDependencies) {
                references += held.resource.get() == this ? held.references : 0;
            }
        }
    }
    return references;
}

bool Resource::Release(bool forceUnload, bool unloadLoadedObjects, bool unloadDependencies) {
    // References held by dependent bundles are the floor, even when forced: with 5 references, 2
    // of them from dependents, a forced release leaves 2 and returns false.
    mRefCount = std::max(forceUnload ? 0 : mRefCount - 1, ReferencesOfDependents());
    // Done even if the resource itself stays, because its lower count leaves it holding too many
    // references to its dependencies.
    if (unloadDependencies) {
        ReleaseDependencies(forceUnload, unloadLoadedObjects);
    }
    if (mRefCount > 0) {
        LogUpkeep("Release : Could not release {0}, Ref count {1}", Path(), mRefCount);
        return false;
    }
    // Must precede Reset, which drops the mObject that leads to the content.
    DestroyContent(unloadLoadedObjects);
    Reset();
    return true;
}

// The flag matters only for bundles, where it decides whether objects already loaded from them go
// too. Text, video and PDF data need no step here and go with the request.
void Resource::DestroyContent(bool unloadLoadedObjects) {
    if (const auto bundle = Bundle()) {
        bundle->Unload(unloadLoadedObjects);
    } else if (mResourceType == ResourceType::Texture && mObject) {
        engine::DestroyNow(mObject->GetAsset());
    } else if (mResourceType == ResourceType::AudioClip && mObject) {
        engine::Orphans::Add(mObject->GetAsset());  // It may still be playing.
    }
}

// Dependencies are forgotten here, not given back, so ReleaseDependencies has to come earlier if
// they are to be released. The bundle name stays, and the caller takes the resource out of the
// manager's list.
void Resource::Reset() {
    QZ_LOG(Resources, "Resetting Resource, Bundle Name:" + mBundleName + ", Asset Name: " + mAssetName);
    mRefCount = 0;
    mAssetName.clear();
    mObject.reset();
    mAssets.clear();
    mDependencies.clear();
}

}  // namespace QuivaneGames::AssetLoading
