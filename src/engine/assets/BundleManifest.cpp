/*
 * Answers from one map of bundle name to dependency list, whose sorted keys give the name lists
 * their order.
 */
#include "engine/assets/BundleManifest.h"

namespace engine {

BundleManifest::Names BundleManifest::GetAllBundles() const {
    Names names;
    for (const auto& [name, dependencies] : mDependencies) {
        names.push_back(name);
    }
    return names;
}

BundleManifest::Names BundleManifest::GetBundlesWithVariant() const {
    Names names = GetAllBundles();
    // A dot anywhere marks a variant: "board.hd" stays, "board" goes.
    std::erase_if(names, [](const std::string& name) { return name.find('.') == std::string::npos; });
    return names;
}

BundleManifest::Names BundleManifest::GetAllDependencies(const std::string& bundle) const {
    const auto found = mDependencies.find(bundle);
    // An unknown bundle gives an empty list.
    return found == mDependencies.end() ? Names() : found->second;
}

}  // namespace engine
