// Builds every asset, template and scene of the packed content once, without waking anything, so that a
// mistake in scene data fails the build instead of a match.

#include <iostream>

#include "boot/BootTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/ContentFolder.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;

Ref<AssetBundle> OpenBundle(const std::string& name) {
    return AssetBundle::LoadFromFile(ContentFolder::Path() / "Data" / name);
}

int CountMistakes(AssetBundle& bundle) {
    int mistakes = 0;
    for (const std::string& name : bundle.AssetNames()) {
        mistakes += bundle.LoadAsset(name) ? 0 : 1;
    }
    for (const std::string& name : bundle.SceneNames()) {
        try {
            bundle.BuildScene(name);
        } catch (const std::exception& error) {
            Log::Error(error.what());
            ++mistakes;
        }
    }
    return mistakes;
}

int CountAllMistakes() {
    // The built-in resources go first, while there is no other bundle that they could wrongly refer to.
    int mistakes = CountMistakes(*BuiltInResources::Bundle());
    std::vector<Ref<AssetBundle>> bundles;
    const auto manifest = OpenBundle("Data_Android")->LoadAsset<BundleManifest>("AssetBundleManifest");
    for (const std::string& name : manifest->GetAllBundles()) {
        bundles.push_back(OpenBundle(name));
    }
    for (const Ref<AssetBundle>& bundle : bundles) {
        mistakes += CountMistakes(*bundle);
    }
    return mistakes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: rura-check-content PACKED_FOLDER\n";
        return 2;
    }
    try {
        QuivaneGames::RegisterBootTypes();
        ContentFolder::Use(std::filesystem::absolute(argv[1]));
        return CountAllMistakes() == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
}
