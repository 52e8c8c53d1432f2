#pragma once

#include <string>
#include <vector>

#include "app/BaseBehaviour.h"
#include "content/ContentSignals.h"
#include "foundation/Utilities.h"
#include "net/host/FlutterMessage.h"

namespace QuivaneGames {

/// A scene object, and whether to switch it on or off.
struct GameObjectData {
    static void Describe(engine::Type<GameObjectData>& type);

    void Apply() const;

    engine::Ref<engine::SceneObject> _Object;
    bool _Enable = false;
};

/// Brings the framework up: device settings, the bundle cache, the resource manager, localisation and audio,
/// each after the one before. Then it announces that and loads the first real scene. No failure on the way
/// stops it; when that scene cannot be had, the player is told and, with their Okay, the host takes them back
/// to its lobby.
class Startup : public BaseBehaviour {
public:
    static void Describe(engine::Type<Startup>& type);
    Startup();

    virtual void InitFramework();
    virtual void OnFirebaseRemoteConfigTimedOut();
    /// The names of the build's flags. They are only logged.
    virtual std::vector<std::string> GetCompilerFlags() const;

    bool _LoadSceneWhenDone = true;
    std::string _SceneName = "game";
    /// Loaded instead while the editor simulates a social login.
    std::string _FBLoginSceneName = "fblogin";
    /// Empty for no asset mapping.
    std::string _AssetMappingAssetName;
    /// The longest wait for the bundle cache, in seconds.
    float _CacheWaitTime = 3;
    float _FirebaseRemoteConfigWaitTime = 3;
    int _TargetFrameRate = 30;
    /// The Java class through which mail and vibration reach the current activity.
    std::string _MainActivity;
    bool _MultiTouchEnabled = false;
    bool _AutoInitFramework = true;
    SleepTimeout _SleepTimeout = SleepTimeout::NeverSleep;
    std::vector<GameObjectData> _GameObjectStateOnFrameworkInit;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    virtual void OnCacheReady();
    virtual void OnResourceManagerReady();
    virtual void OnLocalizationLoaded(bool loaded);
    /// Heard until the first scene replaces this one.
    virtual void OnSceneLoadFailed(const std::string& sceneName);

private:
    engine::Routine WaitForCache();
    void BackToLobby();

    float mElapsedTime = 0;
    InjectSignal<SigEngineReady> mSigEngineReady{this};
    InjectSignal<SigFrameworkInited> mSigFrameworkInited{this};
    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};
};

}  // namespace QuivaneGames

namespace KestwoldGames {

/// The start-up of the firm's games, which choose their content variants first.
class StartupKestwold : public Startup {
public:
    static void Describe(engine::Type<StartupKestwold>& type);

    std::vector<std::string> GetCompilerFlags() const override;

    std::vector<std::string> _Variants;

protected:
    void OnCreate() override;
};

namespace Rura {

/// Sets up the server clock and the game's web requests before the framework starts.
class StartupRura : public StartupKestwold {
protected:
    void OnCreate() override;
};

}  // namespace Rura
}  // namespace KestwoldGames
