#pragma once

#include <string>

#include "content/ResourceManager.h"
#include "engine/scene/Scene.h"

namespace QuivaneGames::UI {

/// Clones a template of the resources lookup into the scene and returns its T. A template that is missing,
/// or has no T, is logged and gives nothing.
template <class T>
engine::Ref<T> CloneFromResources(const std::string& name) {
    const auto original = ResourceManager::LoadFromResources<engine::SceneObject>(name);
    if (!original || !original->GetComponent<T>()) {
        engine::Log::Error("Could not find : " + name + " under resources.");
        return nullptr;
    }
    return engine::Clone(original->GetComponent<T>());
}

}  // namespace QuivaneGames::UI
