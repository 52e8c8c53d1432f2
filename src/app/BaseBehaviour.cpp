/*
 * Injects a component's fields on creation and, on destruction, may pass its bundle's name to one
 * release callback shared by all components.
 */
#include "app/BaseBehaviour.h"

namespace QuivaneGames {
namespace {

engine::Callback<std::string> releaseBundle;

}  // namespace

void BaseBehaviour::Describe(engine::Type<BaseBehaviour>& type) {
    type.Extends<Component>()
        .Field("_UnloadAssetBundle", &BaseBehaviour::_UnloadAssetBundle)
        .Field("_AssetBundle", &BaseBehaviour::_AssetBundle);
}

void BaseBehaviour::SetBundleRelease(engine::Callback<std::string> release) {
    releaseBundle = std::move(release);
}

void BaseBehaviour::OnCreate() {
    InjectBindings::Inject(this);
}

void BaseBehaviour::OnDestroy() {
    // Both are needed: the flag without a bundle name releases nothing.
    if (_UnloadAssetBundle && !_AssetBundle.empty()) {
        releaseBundle(_AssetBundle);
    }
}

}  // namespace QuivaneGames
