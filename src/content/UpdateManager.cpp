/*
 * Runs one update pass at a time, from a trigger to the announcement at its end. A connectivity
 * change, a regained focus or a signal leads to CheckForUpdates, which asks for the version list
 * hash, then the list, and then enters Initialized. SetState does the work from there: entering
 * Initialized collects the outdated names and starts the downloads inside the same call.
 * mUpdatedAssetList is the queue that links the steps, and OnBundleLoaded takes each finished name
 * off it and requests the next one. The pass ends when the queue is empty.
 */
#include "content/UpdateManager.h"

#include "content/ResourceManager.h"
#include "content/loading/AsyncLoader.h"
#include "engine/core/Time.h"
#include "engine/device/Preferences.h"
#include "foundation/QzDebug.h"
#include "foundation/config/PlatformUtilities.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames::UpdateManager {
namespace {

/// The shipped hash of an item that is never updated.
constexpr std::string_view kNeverUpdated = "NA";

// Keeps the order of arrival, which is the order of download. An item can be found outdated both
// as shipped and as cached, and must still be fetched once.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::ranges::count(names, name) == 0) {
        names.push_back(name);
    }
}

}  // namespace

void UpdateManager::Describe(engine::Type<UpdateManager>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_NotifyIgnoreScenes", &UpdateManager::_NotifyIgnoreScenes)
        .Field("_DontDestroyOnLoad", &UpdateManager::_DontDestroyOnLoad)
        .Field("_Trigger", &UpdateManager::_Trigger)
        .Field("_Delay", &UpdateManager::_Delay)
        .Method("CheckForUpdates", &UpdateManager::CheckForUpdates);
}

void UpdateManager::OnCreate() {
    BaseBehaviour::OnCreate();
    ResourceManager::OnSceneLoadedEvent.Add({this, &UpdateManager::OnSceneLoadedEvent});
    // The signal works whatever _Trigger holds, so a check can still be asked for when neither
    // flag is set.
    mSigCheckForAssetUpdate->AddListener({this, &UpdateManager::CheckForUpdates});
    if (SharesFlag(_Trigger, Trigger::Launch)) {
        // Watching is enough to start the first check: a device that is online reports so at once,
        // and one that is offline starts the check when it connects.
        WatchConnectivity();
    }
    if (_DontDestroyOnLoad) {
        engine::Scene::KeepAcrossScenes(Owner());
    }
}

void UpdateManager::OnDestroy() {
    ResourceManager::OnSceneLoadedEvent.Remove({this, &UpdateManager::OnSceneLoadedEvent});
    // Removed whatever _Trigger says, because OnFocus can have added the listener without the
    // Launch flag.
    ConnectivityMonitor::RemoveListener({this, &UpdateManager::OnInternetStatusChanged});
    mSigCheckForAssetUpdate->RemoveListener({this, &UpdateManager::CheckForUpdates});
    BaseBehaviour::OnDestroy();
}

void UpdateManager::OnFocus(bool focused) {
    if (focused && SharesFlag(_Trigger, Trigger::MinMax)) {
        // Adding the listener anew makes the monitor report its present state, so this leads to a
        // check if the device is online. The listener then stays, and later reconnections start
        // checks too.
        mSigRegister->Dispatch({this, [this](float /*elapsed*/) { WatchConnectivity(); }}, _Delay);
    } else if (focused) {
        QZ_LOG(UpdateManager, "UpdateManager::OnApplicationFocus : trigger condition not met{0}", _Trigger);
    }
}

/// Hears the present state at once, and each later change once, however often this is called.
void UpdateManager::WatchConnectivity() {
    ConnectivityMonitor::RemoveListener({this, &UpdateManager::OnInternetStatusChanged});
    ConnectivityMonitor::AddListener({this, &UpdateManager::OnInternetStatusChanged});
}

void UpdateManager::OnInternetStatusChanged(ConnectivityMonitor::Status status) {
    QZ_LOG(UpdateManager, "Internet state changed to {0}", status);
    // Going offline changes nothing here. A running download reports its own failure to
    // OnBundleLoaded.
    if (status == ConnectivityMonitor::Status::Online) {
        CheckForUpdates();
    }
}

void UpdateManager::SetState(State state) {
    // Entering the present state again neither repeats its step nor tells the listeners.
    if (state == mState) {
        return;
    }
    mPreviousState = std::exchange(mState, state);
    if (state == State::Initialized) {
        QZ_LOG(UpdateManager, "Initialization complete");
        // The list has to be filled first, since StartDownloads takes an empty one to mean that
        // there is nothing to do and goes straight to Done.
        ListOutdatedAssets();
        StartDownloads();
    } else if (state == State::Downloading) {
        QZ_LOG(UpdateManager, "Downloading updates");
    } else if (state == State::Done) {
        QZ_LOG(UpdateManager, "Done downloading");
        // Done can also be set by CheckForUpdates when updating is not possible, and names still
        // waiting are then dropped.
        mUpdatedAssetList.clear();
    } else if (state == State::Pause) {
        QZ_LOG(UpdateManager, "Updating Paused");
    } else if (state == State::Resume) {
        QZ_LOG(UpdateManager, "Updating Resumed");
        if (mUpdatedAssetList.empty()) {
            SetState(State::Done);
        } else {
            mState = mPreviousState;
        }
    }
    // Passes mState and not the argument, because the step above may have moved on through nested
    // calls. Those have already told the listeners by now, so after Initialized with nothing to
    // fetch this reports Done.
    OnStateChanged(mState);
}

bool UpdateManager::CanUpdate() const {
    return ResourceManager::CanUseContentServer();
}

bool UpdateManager::IsAssetUpdated(const std::string& name) const {
    return std::ranges::count(mUpdatedAssetList, name) > 0;
}

bool UpdateManager::IsCached(const std::string& path) const {
    // An item without an update counts as cached here, even if nothing was ever stored for it.
    // ResourceManager::IsCached, used in ListOutdatedAssets, is a separate test.
    return !ResourceManager::IsUpdateAvailable(path, ResourceManager::GetResourceType(path));
}

void UpdateManager::CheckForUpdates() {
    QZ_LOG(UpdateManager, "UpdateManager::CheckForUpdates called");
    if (!CanUpdate()) {
        QZ_LOG(UpdateManager, "UpdateManager::CheckForUpdates Not updating");
        // Ends in Done without any request, so whoever waits for the end of a pass is not left
        // waiting.
        SetState(State::Done);
    } else if (mState != State::Downloading && !mSendUpdateEventPending) {
        // Initializing does not bar another check, so two triggers close together can both ask for
        // the list. OnVersionListLoaded deals with the second answer.
        SetState(State::Initializing);
        QZ_LOG(UpdateManager, "Checking for updates");
        QZ_LOG(UpdateManager, "UpdateManager:: Getting version list hash");
        mSigGetVersionListHash->Dispatch({this, &UpdateManager::OnVersionHashSet});
    } else {
        QZ_LOG(UpdateManager, "UpdateManager:: Not updating {0}, {1}", mState, mSendUpdateEventPending);
    }
}

void UpdateManager::OnVersionHashSet(bool success) {
    QZ_LOG(UpdateManager, "UpdateManager::OnVersionHashSet {0}", success);
    // On failure the state stays Initializing, which CheckForUpdates accepts, so a later trigger
    // can try again.
    if (success) {
        QZ_LOG(UpdateManager, "UpdateManager::LoadVersionList Loading VersionList");
        AsyncLoader::LoadVersionList({this, &UpdateManager::OnVersionListLoaded}, false);
    }
}

void UpdateManager::OnVersionListLoaded(const std::optional<VersionList>& versions) {
    if (mState == State::Downloading) {
        return;  // Two triggers asked for the list, and the first answer has started the pass.
    }
    if (versions) {
        QZ_LOG(UpdateManager, "UpdateManager::OnVersionListLoaded Loaded VersionList");
        // Must come before Initialized is entered, as the listing compares against these versions.
        ResourceManager::SetAssetVersions(*versions);
    } else {
        QzDebug::LogError("Error! Failed to load version list, nothing will be updated.",
                          QzDebug::Mask::UpdateManager);
    }
    // Reached without a list too. The listing then works with whatever versions ResourceManager
    // already has, and the pass still comes to an end.
    SetState(State::Initialized);
}

void UpdateManager::ListOutdatedAssets() {
    for (const auto& [path, hash] : ResourceManager::pShippedAssets().value_or(engine::StringMap())) {
        if (hash != kNeverUpdated && path != PlatformUtilities::GetAssetFolderPath() && !IsCached(path)) {
            QZ_LOG(UpdateManager, "Update avaialble for shipped asset : " + path);
            AddOnce(mUpdatedAssetList, path);
        }
    }
    // Walks a copy, because RemoveFromCache below changes the cache during the loop.
    for (const auto& [name, hash] : engine::StringMap(ResourceManager::pCache())) {
        if (ResourceManager::IsCached(name, ResourceManager::GetResourceType(name))) {
            continue;
        }
        QZ_LOG(UpdateManager, "Update avaialble for cached asset : " + name);
        // Listed even if no download turns out to be needed. StartDownloads drops the names for
        // which IsCached holds.
        AddOnce(mUpdatedAssetList, name);
        // The server has gone back to the shipped text: nothing will be downloaded to replace the stored one.
        if (ResourceManager::IsTextAsset(name) && IsCached(name)) {
            engine::Preferences::DeleteKey(name);
            ResourceManager::RemoveFromCache(name);
        }
    }
}

void UpdateManager::StartDownloads() {
    if (mUpdatedAssetList.empty()) {
        if (QzDebug::CanLog(QzDebug::Mask::UpdateManager)) {
            QzDebug::Log(Concat(mState, " : No updates available"));
        }
        SetState(State::Done);
        return;
    }
    QZ_LOG(UpdateManager, "{0} : updating {1} assets.", mState, mUpdatedAssetList.size());
    // Set before the first request, so that OnBundleLoaded finds Downloading even if the answer
    // comes within the call.
    SetState(State::Downloading);
    Owner()->SetActive(true);
    // Takes the old list out, since the loop refills the member it would otherwise be walking. Two
    // listed names may resolve to the same variant, which AddOnce then keeps once.
    for (const std::string& listed : std::exchange(mUpdatedAssetList, {})) {
        if (const std::string name = ResourceManager::ResolveVariantName(listed); !IsCached(name)) {
            AddOnce(mUpdatedAssetList, name);
        }
    }
    if (mUpdatedAssetList.empty()) {
        SetState(State::Done);
        QZ_LOG(UpdateManager, "Either all Assets are already updates or no updates are available");
    } else {
        QZ_LOG(UpdateManager, "Update available for {0} assets.", mUpdatedAssetList.size());
        Prefetch(mUpdatedAssetList.front());
    }
}

// Takes the name by value: callers pass the front of mUpdatedAssetList, and OnBundleLoaded erases
// that element, possibly before MarkImmortal is reached.
void UpdateManager::Prefetch(std::string name) {
    QZ_LOG(UpdateManager, "Updating : {0}, {1}", name, engine::Time::Frame());
    ResourceManager::LoadCurrentVersion(name, {this, &UpdateManager::OnBundleLoaded}, name);
    ResourceManager::MarkImmortal(name);
}

void UpdateManager::OnBundleLoaded(ResourceEvent event, const std::string& url, const ResourceObject& loaded,
                                   const std::any& userData) {
    if (event == ResourceEvent::PROGRESS) {
        return;
    }
    // The user data is the name that Prefetch asked for, and it is what the queue holds. It must
    // be a std::string, or the cast throws.
    const auto name = std::any_cast<std::string>(userData);
    if (event == ResourceEvent::ERROR) {
        // A failed item leaves the queue like a loaded one, so one failure does not hold up the
        // rest. It is not tried again in this pass.
        QzDebug::LogError("Failed to load : " + url, QzDebug::Mask::Prefetching);
    } else {
        QZ_LOG(UpdateManager, "UpdateManager::OnBundleLoaded : " + url);
        ResourceManager::Unload(url, false, true, true);
        if (ResourceManager::IsTextAsset(name)) {
            ResourceManager::StoreText(name, loaded.data);
        }
    }
    // With a and b queued, the end of a leaves b and requests it; the end of b leaves nothing, and
    // the announcement follows.
    std::erase(mUpdatedAssetList, name);
    if (!mUpdatedAssetList.empty()) {
        Prefetch(mUpdatedAssetList.front());
        return;
    }
    // Sent before Done is set, so a listener that calls CheckForUpdates straight away still finds
    // Downloading and starts no second pass.
    SendUpdateEvent();
    // The state may have changed during the last download, for instance to Pause, and is then left
    // alone.
    if (mState == State::Downloading) {
        SetState(State::Done);
    }
}

void UpdateManager::SendUpdateEvent() {
    const auto isCurrent = [](const std::string& scene) {
        return Strings::EqualsIgnoreCase(scene, ResourceManager::pCurrentScene());
    };
    if (std::ranges::any_of(_NotifyIgnoreScenes, isCurrent)) {
        QZ_LOG(UpdateManager, "Update event pending, Will try to send on next level load.");
        // Until the flag is cleared by the next scene load, CheckForUpdates also refuses to start
        // a new pass.
        mSendUpdateEventPending = true;
        return;
    }
    for (const std::string& name : mUpdatedAssetList) {
        ResourceManager::Unload(name, true, false, true);
    }
    mSigAssetUpdated->Dispatch(mUpdatedAssetList);
}

void UpdateManager::OnSceneLoadedEvent(const std::string& /*sceneName*/) {
    if (mState == State::Pause) {
        SetState(State::Resume);
    }
    // The flag is cleared before sending, because SendUpdateEvent sets it again when the new scene
    // is on the ignore list as well. Clearing it afterwards would lose the announcement.
    if (std::exchange(mSendUpdateEventPending, false)) {
        QZ_LOG(UpdateManager, "Update event was pending, sending now.");
        SendUpdateEvent();
    }
}

}  // namespace QuivaneGames::UpdateManager
