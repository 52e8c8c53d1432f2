#pragma once

#include <string>
#include <vector>

#include "ioc/Signal.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace QuivaneGames {

/// Content, localisation and audio are up. SigFrameworkInited follows at once.
struct SigEngineReady : Signal<> {};
struct SigFrameworkInited : Signal<> {};

/// A start-up milestone for the host, by name.
struct SigSendFrameworkEvent : Signal<std::string> {};

/// The named scene has preloaded its bundles and the loading screen has gone.
struct SigSceneReady : Signal<std::string> {};

/// Receives the new object, or nothing when it could not be loaded.
using InstanceCallback = engine::Callback<engine::Ref<engine::SceneObject>>;

/// Loads a template and clones it: path, parent, whether to show the busy cursor meanwhile, a number that is
/// above 0 when the path is an id of the asset mapping, and the callback.
struct SigLoadAssetFromBundle
    : Signal<std::string, engine::Ref<engine::Transform>, bool, int, InstanceCallback> {};

/// Asks a listener to set AsyncLoader::VersionListHash and to answer whether it could.
struct SigGetVersionListHash : Signal<engine::Callback<bool>> {};

namespace UpdateManager {

struct SigCheckForAssetUpdate : Signal<> {};

/// An update pass has ended. The list holds what was left to download, which is nothing.
struct SigAssetUpdated : Signal<std::vector<std::string>> {};

}  // namespace UpdateManager
}  // namespace QuivaneGames
