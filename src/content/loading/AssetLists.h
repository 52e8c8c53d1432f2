#pragma once

#include <string>
#include <vector>

#include "foundation/json/JsonRecord.h"

// The XML forms of a prefetch list and of a shipped-asset list, for FileUtilities::Serialize and Deserialize.

namespace QuivaneGames::AssetLoading {

struct PrefetchList {
    void DescribeJson(JsonRecord& json) { json.Member("BundleNames", Bundles); }

    std::vector<std::string> Bundles;
};

struct ShippedAssets {
    struct Asset {
        void DescribeJson(JsonRecord& json) { json.Member("Name", Name).Member("Hash", Hash); }

        std::string Name;
        std::string Hash;
    };

    void DescribeJson(JsonRecord& json) { json.Member("Assets", Assets); }

    std::vector<Asset> Assets;
};

}  // namespace QuivaneGames::AssetLoading
