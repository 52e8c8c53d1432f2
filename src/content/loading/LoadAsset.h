#pragma once

#include <string>

#include "content/ContentSignals.h"
#include "content/ResourceTypes.h"
#include "engine/scene/Component.h"
#include "ioc/Command.h"

namespace engine {
class Material;
}

namespace QuivaneGames {

/// Puts a clone of a template at the top of the scene when an event in scene data asks for it.
class LoadAsset : public engine::Component {
public:
    static void Describe(engine::Type<LoadAsset>& type);

    void LoadFromBundle();
    void LoadFromResources();

    bool _ShowLoadingGear = false;
    std::string _AssetPath;
    ResourceType _ResourceType = ResourceType::Object;
};

/// What one run of CmdLoadAssetFromBundle needs once its load is answered.
struct AssetBundleData {
    engine::Ref<engine::Transform> _Parent;
    bool _ShowLoadingGear = false;
    InstanceCallback _Callback;
};

/// Serves SigLoadAssetFromBundle. The clone is named after its asset, and its BaseBehaviour is told the path,
/// so that it can release the bundle when it is destroyed.
class CmdLoadAssetFromBundle : public Command {
public:
    void Execute() override;

private:
    void OnBundleLoaded(ResourceEvent event, const std::string& url, const ResourceObject& loaded,
                        const std::any& userData);

    InjectParameter<std::string> mAssetPath{this};
    InjectParameter<engine::Ref<engine::Transform>> mParent{this};
    InjectParameter<bool> mShowLoadingGear{this};
    InjectParameter<int> mLoadById{this};
    InjectParameter<InstanceCallback> mCallback{this};
};

/// The place to adapt materials that come out of bundles. None needs it.
class AssetBundleShaderFix : public engine::Component {
public:
    static engine::Ref<engine::Material> FixShader(const engine::Ref<engine::Material>& material) {
        return material;
    }
};

}  // namespace QuivaneGames
