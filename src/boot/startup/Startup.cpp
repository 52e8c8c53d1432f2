/*
 * Runs start-up as a chain in which each step starts the next. InitFramework applies the device
 * settings and starts the WaitForCache routine, which ends in OnCacheReady; from there the
 * resource manager and then the localisation call back when they are done. OnLocalizationLoaded
 * closes the chain: it starts audio, sends the ready signals and requests the scene. The
 * subclasses do their own set-up before they call the base OnCreate, because that call may start
 * the chain at once.
 */
#include "boot/startup/Startup.h"

#include "app/ServerTime.h"
#include "app/Vibration.h"
#include "content/FrameworkEventManager.h"
#include "content/ResourceManager.h"
#include "content/audio/AudioController.h"
#include "content/loading/AssetConfigData.h"
#include "diagnostics/tools/DebugEmail.h"
#include "engine/assets/BundleCache.h"
#include "engine/canvas/Screen.h"
#include "engine/canvas/input/Input.h"
#include "engine/platform/Application.h"
#include "foundation/QzDebug.h"
#include "foundation/config/PlatformUtilities.h"
#include "foundation/text/Strings.h"
#include "rura/flow/RuraWebRequest.h"
#include "ui/localization/Localization.h"
#include "ui/overlays/UiDialogBox.h"

namespace QuivaneGames {
namespace {

// Fills {0} with the frame number and {1} with the wall-clock time, so the log shows how long the
// wait took.
void LogCacheWait(std::string_view format) {
    engine::Log::Info(Format(format, engine::Time::Frame(), ToText(DateTime::Now(), "HH:mm:ss.fff")));
}

}  // namespace

void GameObjectData::Describe(engine::Type<GameObjectData>& type) {
    type.Field("_Object", &GameObjectData::_Object).Field("_Enable", &GameObjectData::_Enable);
}

void GameObjectData::Apply() const {
    if (_Object) {
        _Object->SetActive(_Enable);
    }
}

void Startup::Describe(engine::Type<Startup>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_LoadSceneWhenDone", &Startup::_LoadSceneWhenDone)
        .Field("_SceneName", &Startup::_SceneName)
        .Field("_FBLoginSceneName", &Startup::_FBLoginSceneName)
        .Field("_AssetMappingAssetName", &Startup::_AssetMappingAssetName)
        .Field("_CacheWaitTime", &Startup::_CacheWaitTime)
        .Field("_FirebaseRemoteConfigWaitTime", &Startup::_FirebaseRemoteConfigWaitTime)
        .Field("_TargetFrameRate", &Startup::_TargetFrameRate)
        .Field("_MainActivity", &Startup::_MainActivity)
        .Field("_MultiTouchEnabled", &Startup::_MultiTouchEnabled)
        .Field("_AutoInitFramework", &Startup::_AutoInitFramework)
        .Field("_SleepTimeout", &Startup::_SleepTimeout)
        .Field("_GameObjectStateOnFrameworkInit", &Startup::_GameObjectStateOnFrameworkInit)
        .Method("InitFramework", &Startup::InitFramework);
}

Startup::Startup() : _MainActivity(engine::Java::kPlayerClass) {}

std::vector<std::string> Startup::GetCompilerFlags() const {
    return {"LIVE_BUILD", "USE_WEBSOCKET_WISP", "IN_MEMORY_LOGS"};
}

void Startup::OnCreate() {
    // The call is virtual, so a subclass's flags are logged too. A comma also follows the last
    // name: the base list gives "Flags:LIVE_BUILD,USE_WEBSOCKET_WISP,IN_MEMORY_LOGS,".
    engine::Log::Info("Flags:" + Strings::Join(GetCompilerFlags(), ",") + ",");
    BaseBehaviour::OnCreate();
    if (_AutoInitFramework) {
        InitFramework();
    }
}

void Startup::OnUpdate() {
    // Counts from this component's first update, not from the start of the wait: if InitFramework
    // is called 2 seconds in, the default limit of 3 leaves the cache about 1 second.
    mElapsedTime += engine::Time::Delta();
}

void Startup::OnDestroy() {
    // The event is static and outlives this component, so the handler must come off before the
    // object goes.
    ResourceManager::OnSceneLoadFailedEvent.Remove({this, &Startup::OnSceneLoadFailed});
    BaseBehaviour::OnDestroy();
}

void Startup::InitFramework() {
    engine::Screen::SetSleepTimeout(Utilities::GetSleepTimeoutValue(_SleepTimeout));
    engine::Application::SetTargetFrameRate(_TargetFrameRate);
    ServerTime::Init();
    DebugEmail::Init(_MainActivity);
    Vibration::Initialize(_MainActivity);
    engine::Input::SetMultiTouchEnabled(_MultiTouchEnabled);
    if (!_AssetMappingAssetName.empty()) {
        AssetConfigData::Init(_AssetMappingAssetName);
    }
    StartRoutine(WaitForCache());
}

engine::Routine Startup::WaitForCache() {
    LogCacheWait("LTS: Waiting for cache to get ready : {0} : {1}");
    FrameworkEventManager::LogEvent("quelix_waiting_cache_ready");
    while (!engine::BundleCache::IsReady()) {
        // Giving up only leaves the loop. The steps below run as they do for a ready cache, so
        // "quelix_cache_ready" marks the end of the wait in both cases.
        if (mElapsedTime > _CacheWaitTime) {
            LogCacheWait("LTS: ache taking too long to get ready...not waiting anymore : {0} : {1}");
            break;
        }
        co_await engine::NextFrame();
    }
    LogCacheWait("LTS: Cache ready... : {0} : {1}");
    FrameworkEventManager::LogEvent("quelix_cache_ready");
    OnCacheReady();
}

void Startup::OnCacheReady() {
    ResourceManager::Init({this, &Startup::OnResourceManagerReady}, InitMode::Default);
}

void Startup::OnResourceManagerReady() {
    FrameworkEventManager::LogEvent("quelix_resourcemanager_init_complete");
    // Keeps a later raising of the ready event from running the rest of start-up a second time.
    ResourceManager::UnregisterOnReadyCallback({this, &Startup::OnResourceManagerReady});
    Localization::Init({this, &Startup::OnLocalizationLoaded});
}

// The result is ignored: start-up goes on to audio and the scene even when localisation reports
// failure.
void Startup::OnLocalizationLoaded(bool /*loaded*/) {
    FrameworkEventManager::LogEvent("quelix_localization_init_completed");
    if (QzDebug::CanLog(QzDebug::Mask::Resources)) {
        engine::Log::Info("Localization Initialized");
    }
    AudioController::Init();
    mSigEngineReady->Dispatch();
    mSigFrameworkInited->Dispatch();
    if (_LoadSceneWhenDone) {
        // Subscribed before the request, so that a failure raised within LoadScene itself is heard
        // too.
        ResourceManager::OnSceneLoadFailedEvent.Add({this, &Startup::OnSceneLoadFailed});
        ResourceManager::LoadScene(PlatformUtilities::IsFBSimulation() ? _FBLoginSceneName : _SceneName);
    }
    for (const GameObjectData& entry : _GameObjectStateOnFrameworkInit) {
        entry.Apply();
    }
}

// This scene is empty: without a way out, the player would look at it for ever and the host would wait for a
// game that does not come.
void Startup::OnSceneLoadFailed(const std::string& /*sceneName*/) {
    const auto box = UiDialogBox::ShowKey("game_load_error", "error", DialogBoxType::OKAY);
    // Without a box there is no Okay to wait for, so the host is told at once.
    if (!box) {
        BackToLobby();
        return;
    }
    box->_BackBtn = box->pBtnOkay();
    box->OnOkay.Add({this, &Startup::BackToLobby});
}

void Startup::BackToLobby() {
    // Only sends the host a message; nothing here stops the game.
    mSigSendMessageToFlutter->Dispatch({KestwoldGames::FlutterMessageType::GameEnd});
}

void Startup::OnFirebaseRemoteConfigTimedOut() {
    QzDebug::LogError("Firebase remote config loading timed out");
}

}  // namespace QuivaneGames

namespace KestwoldGames {

void StartupKestwold::Describe(engine::Type<StartupKestwold>& type) {
    type.Extends<Startup>().Field("_Variants", &StartupKestwold::_Variants);
}

std::vector<std::string> StartupKestwold::GetCompilerFlags() const {
    std::vector<std::string> flags = Startup::GetCompilerFlags();
    flags.insert(flags.end(),
                 {"USING_FLUTTER", "RURA_STANDALONE", "STANDALONE_GAME", "USE_FLUTTER_TO_MAIL_LOGS"});
    return flags;
}

void StartupKestwold::OnCreate() {
    // The variant list is static, so entries from an earlier start-up would otherwise stay. It
    // must be complete before the base call, which may go on to load content under variant names.
    ResourceManager::ClearVariants();
    for (const std::string& variant : _Variants) {
        ResourceManager::AddVariant(variant);
    }
    Startup::OnCreate();
}

void Rura::StartupRura::OnCreate() {
    ServerTime::Init();
    WebRequestV2::DeInit();
    RuraWebRequest::Init();
    StartupKestwold::OnCreate();
}

}  // namespace KestwoldGames
