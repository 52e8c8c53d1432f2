#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/BaseBehaviour.h"
#include "app/ConnectivityMonitor.h"
#include "app/TimerSignals.h"
#include "content/ContentSignals.h"
#include "content/ResourceTypes.h"

namespace QuivaneGames::UpdateManager {

/// Brings content up to date in the background: fetches the current version list, downloads what is out of
/// date one item at a time, and announces the end with SigAssetUpdated. Bundles go into the engine's bundle
/// cache and texts into the preferences. It needs a listener of SigGetVersionListHash, and does nothing in a
/// local build.
class UpdateManager : public BaseBehaviour {
public:
    /// Flags. Launch checks whenever the device comes online; MinMax does so once the focus has been
    /// regained.
    enum class Trigger { Launch = 2, MinMax = 4, Manual = 8 };
    enum class State { None, Initializing, Initialized, Waiting, Downloading, Done, Pause, Resume };

    static void Describe(engine::Type<UpdateManager>& type);

    State pState() const { return mState; }
    /// Runs the new state's step and tells OnStateChanged.
    void SetState(State state);

    void CheckForUpdates();
    bool CanUpdate() const;
    /// Whether the item is still to be downloaded in this pass.
    bool IsAssetUpdated(const std::string& name) const;
    /// False only for an item with an update that is not on the device yet.
    bool IsCached(const std::string& path) const;

    /// During these scenes the announcement waits for the next scene load.
    std::vector<std::string> _NotifyIgnoreScenes;
    bool _DontDestroyOnLoad = true;
    Trigger _Trigger = Trigger::Launch;
    /// Seconds from regaining the focus to the check.
    float _Delay = 1;
    engine::Callback<State> OnStateChanged;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;

private:
    void WatchConnectivity();
    void OnInternetStatusChanged(ConnectivityMonitor::Status status);
    void OnVersionHashSet(bool success);
    void OnVersionListLoaded(const std::optional<VersionList>& versions);
    void ListOutdatedAssets();
    void StartDownloads();
    void Prefetch(std::string name);
    void OnBundleLoaded(ResourceEvent event, const std::string& url, const ResourceObject& loaded,
                        const std::any& userData);
    void SendUpdateEvent();
    void OnSceneLoadedEvent(const std::string& sceneName);

    State mState = State::None;
    State mPreviousState = State::None;
    std::vector<std::string> mUpdatedAssetList;
    bool mSendUpdateEventPending = false;
    InjectSignal<SigAssetUpdated> mSigAssetUpdated{this};
    InjectSignal<SigCheckForAssetUpdate> mSigCheckForAssetUpdate{this};
    InjectSignal<SigTimerRegister> mSigRegister{this};
    InjectSignal<SigGetVersionListHash> mSigGetVersionListHash{this};
};

void IsFlagsEnum(UpdateManager::Trigger);

}  // namespace QuivaneGames::UpdateManager
