// The resource manager's scene switching and memory upkeep.

#include "content/FrameworkEventManager.h"
#include "content/ResourceManager.h"
#include "content/loading/ContentLog.h"
#include "content/scenes/UtBehaviour.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Scenes.h"
#include "engine/core/Time.h"
#include "foundation/config/ProductSettings.h"

namespace QuivaneGames::AssetLoading {
namespace {

constexpr float kLoadedEventDelay = 0.25F;
constexpr float kUnloadDelay = 1;

}  // namespace

void ResourceManager::SubscribeToSceneLoads() {
    engine::Scene::Opened().Remove({engine::kNoReceiver, &OnSceneLoaded});
    engine::Scene::Opened().Add({engine::kNoReceiver, &OnSceneLoaded});
    mSceneAtInit = engine::Scene::Name();
}

const std::string& ResourceManager::pCurrentScene() {
    if (mCurrentScene.empty()) {
        mCurrentScene = engine::Scene::Name();
    }
    return mCurrentScene;
}

bool ResourceManager::IsBundledLevel(const std::string& sceneName) {
    const auto settings = ProductSettings::pInstance();
    return !settings || ((settings->_LoadSceneBundlesInEditor || !PlatformUtilities::IsEditor()) &&
                         std::ranges::count(settings->_NonBundledLevels, sceneName) == 0);
}

void ResourceManager::LoadScene(const std::string& sceneName) {
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): it may be pLastScene() itself.
    const std::string name = sceneName;
    FrameworkEventManager::LogEvent("quelix_load_scene_started");
    QZ_LOG(Resources, "Loading Scene : " + name);
    OnLoadSceneRequested.Invoke(name);
    mLastScene = std::exchange(mCurrentScene, name);
    mIsSceneLoading = true;
    ++mSceneRequest;
    ShowLoadingScreen();
    KillAllLoads();
    ProcessLoadScene();
}

void ResourceManager::ReloadScene() {
    KillAllLoads();
    engine::Scenes::Load(pCurrentScene());
}

void ResourceManager::ShowLoadingScreen() {
    DestroyLoadingScreen();
    if (LoadLoadingScreenFunc) {
        mUiLoadingScreen = LoadLoadingScreenFunc();
    } else if (const auto screen = LoadFromResources<engine::SceneObject>("PfUiLoadingScreen")) {
        QZ_LOG(Resources, "Showing Loading Screen");
        mUiLoadingScreen = engine::Clone(screen)->GetComponentInChildren<LoadingScreen>();
    }
}

void ResourceManager::DestroyLoadingScreen() {
    if (const auto screen = std::exchange(mUiLoadingScreen, nullptr)) {
        QZ_LOG(Resources, "Received request to DestroyLoadingScreen");
        screen->DestroySelf();
    }
}

void ResourceManager::ProcessLoadScene() {
    LogUpkeep("ProcessLoadScene : Starting LoadSceneAsync {0}", mCurrentScene);
    LoadSceneAsync(mCurrentScene);
}

void ResourceManager::LoadSceneAsync(const std::string& sceneName) {
    if (IsBundledLevel(sceneName)) {
        QZ_LOG(Resources, "Loading scene as a bundle : " + sceneName);
        Load(sceneName, {engine::kNoReceiver, &OnStreamedLevelLoaded}, ResourceType::AssetBundle,
             mSceneRequest);
    } else {
        QZ_LOG(Resources, "Loading scene directly : " + sceneName);
        engine::Scene::Opened().Add({engine::kNoReceiver, &OnSceneLoaded});
        OpenCurrentScene(/*subscribed=*/true);
    }
}

void ResourceManager::OnStreamedLevelLoaded(ResourceEvent event, const std::string& /*path*/,
                                            const ResourceObject& /*loaded*/, const std::any& request) {
    if (event == ResourceEvent::ERROR) {
        OnSceneLoadFailed(std::any_cast<int>(request));
    } else if (event == ResourceEvent::COMPLETE && std::any_cast<int>(request) == mSceneRequest) {
        OpenCurrentScene(/*subscribed=*/false);
        UtBehaviour::RunCoroutine(DelayedLoadEvent(engine::Time::Delta()));
    }
}

void ResourceManager::OpenCurrentScene(bool subscribed) {
    engine::Scenes::Load(mCurrentScene,
                         {engine::kNoReceiver, [request = mSceneRequest, subscribed] {
                              // No scene came to use up the subscription of this load.
                              if (subscribed) {
                                  engine::Scene::Opened().Remove({engine::kNoReceiver, &OnSceneLoaded});
                              }
                              OnSceneLoadFailed(request);
                          }});
}

void ResourceManager::OnSceneLoadFailed(int request) {
    if (request != mSceneRequest) {
        return;
    }
    ++mSceneRequest;
    mIsSceneLoading = false;
    DestroyLoadingScreen();
    const std::string failed = std::exchange(mCurrentScene, engine::Scene::Name());
    QzDebug::LogException("Failed to load scene : " + failed);
    OnSceneLoadFailedEvent.Invoke(failed);
}

void ResourceManager::OnSceneLoaded(const std::string& sceneName) {
    // Init runs while the first scene wakes; that scene's notice must not use up the subscription.
    if (std::exchange(mSceneAtInit, {}) == sceneName && !mIsSceneLoading) {
        return;
    }
    FrameworkEventManager::LogEvent("quelix_load_scene_completed " + sceneName);
    engine::Scene::Opened().Remove({engine::kNoReceiver, &OnSceneLoaded});
    if (sceneName == mCurrentScene) {
        QZ_LOG(Resources, "OnScene Loaded : {0}, {1}", sceneName, engine::Time::RealSeconds());
        UtBehaviour::RunCoroutine(DelayedLoadEvent(kLoadedEventDelay));
    }
}

engine::Routine ResourceManager::DelayedLoadEvent(float seconds) {
    const int request = mSceneRequest;
    co_await engine::WaitSeconds(seconds);
    if (request == mSceneRequest) {
        engine::AssetBundle::UnloadUnusedAssets();
        mIsSceneLoading = false;
        OnSceneLoadedEvent.Invoke(std::string(pCurrentScene()));
    }
}

void ResourceManager::UnloadUnusedAssets() {
    UtBehaviour::RunCoroutine(DelayedUnloadUnusedAssets(kUnloadDelay));
}

engine::Routine ResourceManager::DelayedUnloadUnusedAssets(float seconds) {
    co_await engine::WaitSeconds(seconds);
    QzDebug::Log("Unloading Unused assets, Game will freeze for a while", QzDebug::Mask::Resources);
    engine::AssetBundle::UnloadUnusedAssets();
}

}  // namespace QuivaneGames::AssetLoading
