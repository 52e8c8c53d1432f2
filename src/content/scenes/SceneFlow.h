#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Takes the loading screen down when the next scene has loaded, then destroys its own object.
class DestroyLoadingScreen : public engine::Component {
protected:
    void OnCreate() override;

private:
    void OnSceneLoaded(const std::string& sceneName);
};

/// Switches or destroys its own object when one of the named scenes has loaded.
class SceneLoadHandler : public engine::Component {
public:
    /// Flags; only SceneLoadLoaded is acted upon.
    enum class Trigger { None = 0, SceneLoadStart = 2, SceneLoadLoaded = 4 };
    enum class ActionType { None, Enable, Disable, Destroy };

    static void Describe(engine::Type<SceneLoadHandler>& type);

    std::vector<std::string> _Scenes;
    Trigger _Trigger = Trigger::None;
    ActionType _ActionType = ActionType::None;

protected:
    void OnCreate() override;

private:
    void OnSceneLoaded(const std::string& sceneName);
};

void IsFlagsEnum(SceneLoadHandler::Trigger);

/// Loads a scene through the resource manager, `_Delay` seconds after it wakes.
class SceneLoader : public engine::Component {
public:
    static void Describe(engine::Type<SceneLoader>& type);

    virtual void LoadSene();

    std::string _SceneName;
    float _Delay = 0.5F;

protected:
    void OnCreate() override;
};

/// The same straight through the engine: no bundle is fetched and no loading screen shown.
class QuelixSceneLoader : public SceneLoader {
public:
    void LoadSene() override;
};

}  // namespace QuivaneGames
