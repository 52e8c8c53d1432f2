#pragma once

#include <string>

#include "engine/scene/Transform.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Operations on a scene object together with its ancestors or descendants.
class GameObjectExtensions {
public:
    /// "Canvas/Menu/Button", for log texts; empty for no object.
    static std::string GetObjectPath(const engine::Ref<engine::SceneObject>& object) {
        return object ? object->Path() : std::string();
    }

    static std::string GetObjectPath(const engine::Ref<const engine::Component>& component) {
        return GetObjectPath(component->Owner());
    }

    static void SetLayerRecursively(const engine::Ref<engine::SceneObject>& object, int newLayer) {
        for (const auto& node : object->GetComponentsInChildren<engine::Transform>(true)) {
            node->Owner()->SetLayer(newLayer);
        }
    }
};

}  // namespace QuivaneGames
