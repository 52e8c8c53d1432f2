/*
 * Looks a scene up by name in the open bundles, builds its root objects and hands them to Scene.
 * Building comes first, so that a failure there is caught while the old scene is untouched.
 */
#include "engine/assets/Scenes.h"

#include <fmt/format.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine::Scenes {
namespace {

std::vector<Ref<SceneObject>> Build(const std::string& name) {
    // The result is dropped; the call has the built-in resources open before the search.
    BuiltInResources::Bundle();
    for (const Ref<AssetBundle>& bundle : AssetBundle::AllOpen()) {
        if (std::ranges::count(bundle->SceneNames(), name) > 0) {
            // The first open bundle that lists the name wins.
            return bundle->BuildScene(name);
        }
    }
    throw std::runtime_error("it is neither built in nor in an open bundle");
}

}  // namespace

bool Open(const std::string& name) {
    std::vector<Ref<SceneObject>> roots;
    try {
        roots = Build(name);
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Cannot load the scene \"{}\": {}", name, error.what()));
        return false;
    }
    Scene::Open(name, roots);
    return true;
}

void Load(const std::string& name, Callback<> onFailed) {
    Runtime::Hurry();
    Runtime::Post([name, onFailed = std::move(onFailed)] {
        if (!Open(name)) {
            onFailed();
        }
    });
}

}  // namespace engine::Scenes
