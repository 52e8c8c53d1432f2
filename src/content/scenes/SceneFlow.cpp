#include "content/scenes/SceneFlow.h"

#include "content/ResourceManager.h"
#include "engine/assets/Scenes.h"
#include "foundation/text/EnumText.h"

namespace QuivaneGames {

void DestroyLoadingScreen::OnCreate() {
    ResourceManager::OnSceneLoadedEvent.Add({this, &DestroyLoadingScreen::OnSceneLoaded});
}

void DestroyLoadingScreen::OnSceneLoaded(const std::string& /*sceneName*/) {
    ResourceManager::DestroyLoadingScreen();
    engine::Destroy(Owner());
}

void SceneLoadHandler::Describe(engine::Type<SceneLoadHandler>& type) {
    type.Extends<Component>()
        .Field("_Scenes", &SceneLoadHandler::_Scenes)
        .Field("_Trigger", &SceneLoadHandler::_Trigger)
        .Field("_ActionType", &SceneLoadHandler::_ActionType);
}

void SceneLoadHandler::OnCreate() {
    ResourceManager::OnSceneLoadedEvent.Add({this, &SceneLoadHandler::OnSceneLoaded});
}

void SceneLoadHandler::OnSceneLoaded(const std::string& sceneName) {
    if (!SharesFlag(_Trigger, Trigger::SceneLoadLoaded) || std::ranges::count(_Scenes, sceneName) == 0) {
        return;
    }
    if (_ActionType == ActionType::Destroy) {
        engine::Destroy(Owner());
    } else if (_ActionType != ActionType::None) {
        Owner()->SetActive(_ActionType == ActionType::Enable);
    }
}

void SceneLoader::Describe(engine::Type<SceneLoader>& type) {
    type.Extends<Component>()
        .Field("_SceneName", &SceneLoader::_SceneName)
        .Field("_Delay", &SceneLoader::_Delay)
        .Method("LoadSene", &SceneLoader::LoadSene);
}

void SceneLoader::OnCreate() {
    CallAfter("LoadSene", _Delay);
}

void SceneLoader::LoadSene() {
    ResourceManager::LoadScene(_SceneName);
}

void QuelixSceneLoader::LoadSene() {
    engine::Scenes::Load(_SceneName);
}

}  // namespace QuivaneGames
