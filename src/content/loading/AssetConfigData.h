#pragma once

#include <string>
#include <vector>

#include "engine/core/Type.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::AssetLoading {

struct AssetConfig {
    static void Describe(engine::Type<AssetConfig>& type);

    /// The id.
    std::string Name;
    /// The content path.
    std::string AssetName;
};

/// The asset mapping: a settings asset that lets code load content by short ids.
class AssetConfigData : public engine::Asset {
public:
    static void Describe(engine::Type<AssetConfigData>& type);

    /// Loads the mapping of that name for the rest of the run; false when there is none.
    static bool Init(const std::string& assetName);
    /// The path of the first entry with exactly this id; empty, and logged, when there is none.
    static std::string GetAssetName(const std::string& id);

    std::vector<std::string> GetAllAssetPaths() const;
    /// An empty mapping gets the framework's own entries.
    void OnLoaded() override;

    std::vector<AssetConfig> Configs;

private:
    static inline engine::Ref<AssetConfigData> mInstance;
};

}  // namespace QuivaneGames::AssetLoading
