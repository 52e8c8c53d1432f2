#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class BundleArchive;
class SceneObject;

/// A packed set of assets, templates and scenes. Each is built when it is first asked for; a reference in its
/// data to "other/Name" is looked up in the bundles that are open at that moment.
class AssetBundle : public Asset {
public:
    /// Throws std::runtime_error when the archive is no bundle.
    explicit AssetBundle(std::shared_ptr<const BundleArchive> archive);
    ~AssetBundle() override;

    /// Logs an error and returns nothing when the file is missing or damaged.
    static Ref<AssetBundle> LoadFromFile(const std::filesystem::path& file);
    /// The open bundles, oldest first.
    static std::vector<Ref<AssetBundle>> AllOpen();

    /// Without the scenes.
    std::vector<std::string> AssetNames() const;
    std::vector<std::string> SceneNames() const;

    /// The same object for as long as it lives. Empty when there is no such asset, and, with an error logged,
    /// when its data is wrong. A template is a SceneObject.
    Ref<Object> LoadAsset(const std::string& name);
    template <class T>
    Ref<T> LoadAsset(const std::string& name) {
        return LoadAsset(name).As<T>();
    }

    /// New, sleeping objects for Scene::Open. Throws when the scene is missing or its data is wrong.
    std::vector<Ref<SceneObject>> BuildScene(const std::string& name);

    /// Destroys the bundle, and with `unloadLoadedObjects` everything that was loaded from it. Clones stay,
    /// but lose their sprites and sounds.
    void Unload(bool unloadLoadedObjects);

    /// Destroys the assets and templates that have outlived their owner and that nothing refers to any more,
    /// and frees the pixels that can be decoded again.
    static void UnloadUnusedAssets();

private:
    class Contents;

    std::unique_ptr<Contents> mContents;
};

}  // namespace engine
