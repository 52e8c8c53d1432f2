#pragma once

#include "engine/core/Asset.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

/// The list of all bundles, and of what each needs loaded beside it.
class BundleManifest : public Asset {
public:
    using Names = std::vector<std::string>;

    BundleManifest(std::string name, std::map<std::string, Names> dependencies)
        : Asset(std::move(name)), mDependencies(std::move(dependencies)) {}

    /// Sorted; a variant is named "board.hd".
    Names GetAllBundles() const;
    Names GetBundlesWithVariant() const;
    /// Direct and indirect ones, without their variants.
    Names GetAllDependencies(const std::string& bundle) const;

private:
    std::map<std::string, Names> mDependencies;
};

}  // namespace engine
