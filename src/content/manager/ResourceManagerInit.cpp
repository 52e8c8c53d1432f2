// The resource manager's start: manifest, version list, the "resources" bundle, and the choice of variants.

#include "app/MobileUtilities.h"
#include "content/FrameworkEventManager.h"
#include "content/ResourceManager.h"
#include "content/loading/AsyncLoader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Time.h"
#include "engine/device/Preferences.h"
#include "engine/device/RemoteSettings.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/config/ConfigKeys.h"
#include "foundation/config/ProductSettings.h"

namespace QuivaneGames::AssetLoading {
namespace {

// The fallback for the remote MinMemory setting. SetVariant compares strictly, so a device
// reporting exactly 1000 gets "sd".
constexpr int kDefaultMinMemory = 1000;

// The separator also follows the last name: "hd" and "sd" with "," give "hd,sd,". No names give an
// empty text, not a lone separator.
std::string EachFollowedBy(const ResourceManager::Names& names, const char* separator) {
    return names.empty() ? std::string() : Strings::Join(names, separator) + separator;
}

}  // namespace

// Start-up is a chain of manifest, version list and "resources" bundle, in which each step's
// callback starts the next. Init enters it at the first step whose result is still lacking, so a
// repeated call skips what is already there.
void ResourceManager::Init(engine::Callback<> callback, InitMode initMode) {
    FrameworkEventManager::LogEvent("quelix_resourcemanager_init_start");
    QZ_LOG(Resources, "ResourceManager Inited in {0} mode : {1}", initMode, engine::Time::RealSeconds());
    mInitMode = initMode;
    SubscribeToSceneLoads();
    // Chosen before anything is loaded, because bundle names are resolved against the active
    // variants.
    SetVariant(engine::RemoteSettings::GetInt(RemoteKeys::MinMemory, kDefaultMinMemory));
    AsyncLoader::Init();
    engine::Preferences::SetString("AssetCachedVersion", ProductSettings::GetProductVersion());
    ReadCache();
    // Stored before the chain starts: if everything is already present, the listeners are invoked
    // within this call.
    if (callback.IsSet()) {
        OnReady.Add(std::move(callback));
    }

    if (!mAssetBundleManifest) {
        AsyncLoader::LoadManifest(true);
        // Delayed mode tells the listeners at once, while the manifest is still loading. The end
        // of the chain invokes the list again, for those who registered in between.
        if (initMode == InitMode::Delayed) {
            OnResourceManagerReady();
        }
    } else if (!mAssetVersions) {
        AsyncLoader::LoadVersionList({engine::kNoReceiver, &OnVersionListLoaded}, false);
    } else {
        LoadResourceBundle();
    }
}

// Once the manager is ready, the callback runs inside this call and is not stored, so there is
// nothing to unregister.
void ResourceManager::RegisterOnReadyCallback(engine::Callback<> callback) {
    if (pIsReady()) {
        callback();
    } else if (callback.IsSet()) {
        OnReady.Add(std::move(callback));
    }
}

void ResourceManager::UnregisterOnReadyCallback(const engine::Callback<>& callback) {
    OnReady.Remove(callback);
}

// A null manifest does not stop start-up. ResolveVariantName then returns names unchanged as long
// as no manifest is set.
void ResourceManager::OnManifestLoaded(const engine::Ref<engine::BundleManifest>& manifest) {
    if (manifest) {
        FrameworkEventManager::LogEvent("quelix_loading_manifest_complete");
        mAssetBundleManifest = manifest;
        mBundlesWithVariant = manifest->GetBundlesWithVariant();
        QZ_LOG(Resources, "BundlesWithVariant : {0}, Variants: {1}", mBundlesWithVariant.size(),
               EachFollowedBy(mBundlesWithVariant, "\n"));
    } else {
        QzDebug::LogException(
            "No AssetBundleManifest could be loaded, going on without variants and dependencies");
    }
    AsyncLoader::LoadVersionList({engine::kNoReceiver, &OnVersionListLoaded}, false);
}

void ResourceManager::OnVersionListLoaded(const std::optional<VersionList>& versions) {
    // Without a list the request is repeated with the flag set, again and again until one arrives.
    // The later steps do not run before that.
    if (!versions) {
        AsyncLoader::LoadVersionList({engine::kNoReceiver, &OnVersionListLoaded}, true);
        return;
    }
    FrameworkEventManager::LogEvent("quelix_loading_version_list_completed");
    mShippedAssets = GetDefaultVersionList();
    mAssetVersions = versions;
    QZ_LOG(Resources, "Loading Resources bundle.");
    LoadResourceBundle();
}

void ResourceManager::LoadResourceBundle() {
    // The bundle survives from an earlier start, so the listeners can be told without another
    // load.
    if (mResourceBundle) {
        OnResourceManagerReady();
        return;
    }
    FrameworkEventManager::LogEvent("quelix_loading_resource_bundle_started");
    Load(ResourcesBundleName, {engine::kNoReceiver, &OnResourceBundleLoaded}, ResourceType::AssetBundle);
}

void ResourceManager::OnResourceBundleLoaded(ResourceEvent event, const std::string& url,
                                             const ResourceObject& loaded, const std::any& /*userData*/) {
    if (event == ResourceEvent::PROGRESS) {
        return;
    }
    // A failure is logged but still ends in readiness. LoadFromResources then finds
    // mResourceBundle empty and turns to the built-in resources.
    if (event == ResourceEvent::ERROR) {
        FrameworkEventManager::LogEvent("quelix_loading_resource_bundle_failed");
        QZ_LOG_ERROR(Resources, "Failed to load Resource bundle : " + url);
    } else {
        FrameworkEventManager::LogEvent("quelix_loading_resource_bundle_completed");
        QZ_LOG(Resources, "Resource bundle loaded " + url);
        mResourceBundle = loaded.As<engine::AssetBundle>();
    }
    OnResourceManagerReady();
}

void ResourceManager::OnResourceManagerReady() {
    QZ_LOG(Resources, "ResourceManager is Ready. {0}", engine::Time::RealSeconds());
    // The list is emptied before the calls, so each listener hears of it once, and one that
    // registers during the calls lands in the new list.
    std::exchange(OnReady, {}).Invoke();
}

std::string ResourceManager::BundledAssetsAssetName() {
    return Concat("BundledAssets-", PlatformUtilities::GetCurrentPlatform());
}

// Gives nothing both when the asset is missing and when its text cannot be parsed, so callers need
// to handle only one kind of absence.
std::optional<engine::StringMap> ResourceManager::GetDefaultVersionList() {
    const auto list = LoadFromResources<engine::TextAsset>(BundledAssetsAssetName());
    try {
        return list ? ExtensionMethods::FromJson<std::optional<engine::StringMap>>(list->Text())
                    : std::nullopt;
    } catch (const JsonError&) {
        return std::nullopt;  // The reader has logged it, and start-up must go on.
    }
}

// The order of adding is the order of preference: ResolveVariantName picks the bundle whose
// variant stands earliest in mVariants.
void ResourceManager::AddVariant(const std::string& variant) {
    mVariants.push_back(variant);
    QZ_LOG(Resources,
           "Adding variant: " + variant + ", All available variants: " + EachFollowedBy(mVariants, ","));
}

void ResourceManager::RemoveVariant(const std::string& variant) {
    if (const auto found = std::ranges::find(mVariants, variant); found != mVariants.end()) {
        QZ_LOG(Resources, "Removed variant: " + variant);
        mVariants.erase(found);
    }
}

void ResourceManager::ClearVariants() {
    QZ_LOG(Resources, "Cleared all variants");
    mVariants.clear();
}

void ResourceManager::SetVariant(int minMemory) {
    AddVariant(minMemory < MobileUtilities::GetSystemMemory() ? "hd" : "sd");
}

// Replaces whatever follows the first dot with the best active variant. With bundles "board.hd"
// and "board.sd" and only "sd" active, both "board" and "board.hd" become "board.sd". A name
// without variants comes back unchanged.
std::string ResourceManager::ResolveVariantName(const std::string& name) {
    if (!mAssetBundleManifest) {
        QzDebug::LogError("mAssetBundleManifest is null. Will not resolve bundle name for " + name);
        return name;
    }
    // The dot belongs to the prefix, so that "board" does not also match "boards.hd".
    const std::string prefix = name.substr(0, name.find('.')) + '.';
    Names candidates = mBundlesWithVariant;
    std::erase_if(candidates, [&](const std::string& bundle) { return !bundle.starts_with(prefix); });
    // The file "board.json" is not a variant of the bundle "board".
    if (candidates.empty() || GetResourceType(name) != ResourceType::AssetBundle) {
        return name;
    }
    // A variant's rank is its position in mVariants. One that is not active gets end(), which
    // sorts behind all active ones.
    const auto rank = [&](const std::string& bundle) {
        return std::ranges::find(mVariants, bundle.substr(prefix.size()));
    };
    // If no candidate is active, all ranks are equal and the first in the manifest's order wins.
    // The list is not empty here, as that case has returned above.
    const std::string& winner = *std::ranges::min_element(candidates, {}, rank);
    if (rank(winner) == mVariants.end()) {
        QZ_LOG(
            Resources,
            "Ambigious asset bundle variant chosen because there was no matching active variant: " + winner);
    }
    QZ_LOG(Resources, "Resolved Variant for : " + name + " is : " + winner);
    return winner;
}

}  // namespace QuivaneGames::AssetLoading
