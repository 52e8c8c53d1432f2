/*
 * Keeps one shared mapping from short ids to content paths. Init loads it and has to succeed
 * before GetAssetName can find anything; GetAllAssetPaths and OnLoaded work on the object they are
 * called on.
 */
#include "content/loading/AssetConfigData.h"

#include "content/ResourceManager.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames::AssetLoading {

void AssetConfig::Describe(engine::Type<AssetConfig>& type) {
    type.Field("Name", &AssetConfig::Name).Field("AssetName", &AssetConfig::AssetName);
}

void AssetConfigData::Describe(engine::Type<AssetConfigData>& type) {
    type.Field("Configs", &AssetConfigData::Configs);
}

bool AssetConfigData::Init(const std::string& assetName) {
    if (QzDebug::CanLog(QzDebug::Mask::Resources)) {
        engine::Log::Info("Initializing AssetConfigData with " + assetName);
    }
    // Replaces the shared mapping even when loading fails, so a failed second call also drops the
    // mapping loaded before.
    mInstance = ResourceManager::LoadFromResources<AssetConfigData>(assetName);
    if (!mInstance) {
        QzDebug::LogException("Failed to load AssetMapping asset \"" + assetName + "\"");
    }
    return static_cast<bool>(mInstance);
}

std::string AssetConfigData::GetAssetName(const std::string& id) {
    if (!mInstance) {
        QzDebug::LogException("AssetMapping not initialised, Call Init");
        return {};
    }
    // A linear search in list order, comparing case too; of two entries with one id, the later is
    // never reached.
    const auto found = std::ranges::find(mInstance->Configs, id, &AssetConfig::Name);
    if (found == mInstance->Configs.end()) {
        QzDebug::LogError("Failed to find AssetConfig for " + id);
        return {};
    }
    return found->AssetName;
}

std::vector<std::string> AssetConfigData::GetAllAssetPaths() const {
    std::vector<std::string> paths;
    for (const AssetConfig& config : Configs) {
        // Paths keep the order of the entries, and duplicates stay.
        paths.push_back(config.AssetName);
    }
    return paths;
}

void AssetConfigData::OnLoaded() {
    // A single entry of its own is enough to keep the default out, so such a mapping must list
    // "tutorialMgr" itself if it is needed.
    if (Configs.empty()) {
        engine::Log::Info("New asset created or is empty, populating framework level assets");
        Configs.push_back({"tutorialMgr", "tutorials/PfUiTutorialManager"});
    }
}

}  // namespace QuivaneGames::AssetLoading
