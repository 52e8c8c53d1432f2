#include "engine/assets/BuiltInResources.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ContentFolder.h"

namespace engine::BuiltInResources {

Ref<AssetBundle> Bundle() {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static Ref<AssetBundle>& bundle = *new Ref<AssetBundle>;
    if (!bundle) {
        if (const std::filesystem::path file = ContentFolder::Path() / kBundleName; exists(file)) {
            bundle = AssetBundle::LoadFromFile(file);
        }
    }
    return bundle;
}

Ref<Object> Load(std::string_view name) {
    const Ref<AssetBundle> bundle = Bundle();
    return bundle ? bundle->LoadAsset(std::string(name)) : nullptr;
}

}  // namespace engine::BuiltInResources
