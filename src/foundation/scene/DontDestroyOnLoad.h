#pragma once

#include "engine/scene/Scene.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Keeps its scene object alive when another scene is loaded.
class DontDestroyOnLoad : public engine::Component {
protected:
    void OnCreate() override { engine::Scene::KeepAcrossScenes(Owner()); }
};

}  // namespace QuivaneGames
