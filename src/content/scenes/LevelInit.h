#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/BaseBehaviour.h"
#include "content/ContentSignals.h"
#include "content/ResourceTypes.h"

namespace QuivaneGames {

class IWaitList {
public:
    virtual ~IWaitList() = default;
    virtual bool IsReady() const = 0;
};

/// Holds a LevelInit back until its owner sets `_IsReady`.
class WaitList : public BaseBehaviour, public IWaitList {
public:
    static void Describe(engine::Type<WaitList>& type);

    bool IsReady() const override { return _IsReady; }

    bool _IsReady = false;
};

/// Carries a scene from loaded to ready: preloads its bundles one by one, waits for its wait list, takes the
/// loading screen down, sends "OnLevelReady" to its receivers and switches its own object off.
class LevelInit : public BaseBehaviour {
public:
    enum class State { PreLoadingBundles, WaitList, Complete };

    static void Describe(engine::Type<LevelInit>& type);

    State pState() const { return mState; }
    /// Runs the state's entry step.
    void SetState(State state);
    /// Writes the state and who is still being waited for.
    void Dump(std::ostream& writer) const;

    std::vector<engine::Ref<WaitList>> _WaitList;
    std::vector<std::string> _PreLoadBundles;
    std::vector<engine::Ref<engine::SceneObject>> OnLevelReadyReceivers;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void LoadNextBundle();
    void OnBundleLoaded(ResourceEvent event, const std::string& path, const ResourceObject& loaded,
                        const std::any& userData);
    void HandOver();
    void OnLoadingScreenDestroyed();

    std::size_t mBundleIndex = 0;
    State mState = State::PreLoadingBundles;
    InjectSignal<SigSceneReady> mSigSceneReady{this};
};

}  // namespace QuivaneGames
