/*
 * Runs the downloads behind content loading as routines that poll a request once a frame.
 * LoadManifest and LoadVersionList start their own routines through Run and fall back from the
 * content server to local copies, while LoadAssetBundle and Load return a routine for the caller
 * to start. Results travel by callback, or for the manifest to the resource manager. The single
 * instance is made on first use and registers itself in OnCreate.
 */
#include "content/loading/AsyncLoader.h"

#include "content/FrameworkEventManager.h"
#include "content/ResourceManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleManifest.h"
#include "engine/device/Preferences.h"
#include "engine/device/RemoteSettings.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/FileUtilities.h"
#include "foundation/QzDebug.h"
#include "foundation/config/ConfigKeys.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames::AssetLoading {
namespace {

using engine::ContentRequest;
using engine::Preferences;
using engine::Ref;
using engine::Routine;
using Kind = ContentRequest::Kind;

// One name serves as the preferences key, the path on the content server and the name of the
// shipped file, so a change affects all three.
constexpr const char* kVersionList = ResourceManager::mAssetVersionListFileName;

/// Writes to the engine's log while the resources area is on.
template <class... Values>
void Trace(std::string_view format, const Values&... values) {
    // Skips only the formatting; the arguments are evaluated by the caller even when the log is
    // off.
    if (QzDebug::CanLog(QzDebug::Mask::Resources)) {
        engine::Log::Info(Format(format, values...));
    }
}

engine::HttpDeadline DeadlineOf(const char* remoteKey) {
    return {.totalSeconds = static_cast<float>(
                engine::RemoteSettings::GetInt(remoteKey, AsyncLoader::kListTimeOutSeconds))};
}

std::string ShippedAddress(const std::string& name) {
    return PlatformUtilities::GetPlatformAssetPath(true) + "/" + name;
}

std::string ManifestAddress(bool forceLocal) {
    const std::string name = PlatformUtilities::GetAssetFolderPath();
    // The order is content server, then the copy that TakeManifest stored from an earlier
    // download, then the shipped file. A local build passes over the stored copy.
    if (!forceLocal && ResourceManager::CanUseContentServer()) {
        return PlatformUtilities::GetCDNPath(name);
    }
    if (!PlatformUtilities::IsLocalBuild() && FileUtilities::FileExists(name)) {
        return "file:///" + PlatformUtilities::GetPersistentDataPath() + "/" + name;
    }
    return ShippedAddress(name);
}

Ref<engine::BundleManifest> TakeManifest(const ContentRequest& request) {
    const auto bundle = request.GetAsset().As<engine::AssetBundle>();
    // A request that yields no bundle counts as a failed attempt.
    if (!bundle) {
        return nullptr;
    }
    const auto manifest = bundle->LoadAsset<engine::BundleManifest>("AssetBundleManifest");
    // The manifest is taken out before the unloading and is still used after it.
    bundle->Unload(false);
    // Only a download that really held a manifest is stored, so a bad answer never overwrites the
    // copy that ManifestAddress may choose later.
    if (manifest && request.GetUrl().starts_with("http")) {
        FileUtilities::WriteToFile(PlatformUtilities::GetAssetFolderPath(), engine::ToBytes(request.Data()));
    }
    return manifest;
}

Routine FetchManifest(bool forceLocal) {
    Ref<engine::BundleManifest> manifest;
    for (int attempt = 1; attempt <= AsyncLoader::kManifestAttempts && !manifest; ++attempt) {
        FrameworkEventManager::LogEvent("quelix_loading_manifest_started");
        // With forceLocal false, attempt 1 may ask the content server, attempt 2 takes the stored
        // copy or the shipped file, and attempt 3 always takes the shipped file, so a broken
        // stored copy cannot block the start.
        const std::string address = attempt == AsyncLoader::kManifestAttempts
                                        ? ShippedAddress(PlatformUtilities::GetAssetFolderPath())
                                        : ManifestAddress(forceLocal || attempt > 1);
        Trace("Loading AssetBundleManifest from : {0}", address);
        ContentRequest request(address, Kind::Bundle, {}, DeadlineOf(RemoteKeys::ManifestTimeOut));
        while (!request.Poll()) {
            co_await engine::NextFrame();
        }
        manifest = TakeManifest(request);
        if (manifest) {
            Trace("AssetBundleManifest loaded successfully");
        } else {
            QzDebug::LogException("Failed to load AssetBundleManifest : " + address);
        }
    }
    // Also reached with a null manifest when all attempts have failed, so the resource manager is
    // always told the outcome.
    ResourceManager::OnManifestLoaded(manifest);
}

/// Throws when the text is no version list.
VersionList ParseVersionList(std::string_view text) {
    VersionList versions;
    for (auto& [name, data] : ExtensionMethods::FromJson<VersionList>(text)) {
        // A name that fails the check costs only its own entry; the rest of the list is kept.
        if (ResourceManager::IsContentName(name)) {
            versions.emplace(name, std::move(data));
        } else {
            QzDebug::LogError("Ignoring a content name that leaves its folder : " + name,
                              QzDebug::Mask::Resources);
        }
    }
    return versions;
}

std::optional<VersionList> ReadStoredVersionList() {
    try {
        return ParseVersionList(Preferences::GetString(kVersionList));
    } catch (const std::exception&) {
        // With the key gone, the next local LoadVersionList goes to the shipped file instead of
        // reading the same bad text again. This call itself just gives none.
        Preferences::DeleteKey(kVersionList);
        Preferences::Save();
        engine::Log::Error(
            "Version list was cached in PlayerPrefs, May be it is currupted, Deleting & loading "
            "from shipped file");
        return std::nullopt;
    }
}

std::optional<VersionList> ReadVersionList(const ContentRequest& request) {
    Trace("VersionList loaded successfully");
    Trace("Version List \n{0}", request.Data());
    try {
        return ParseVersionList(request.Data());
    } catch (const std::exception& error) {
        QzDebug::LogException(Concat("Failed to load : ", request.GetUrl(), "\n Message : ", error));
        return std::nullopt;
    }
}

// The address and callback are taken by value because the routine outlives the call that starts
// it; references could dangle after the first wait.
Routine FetchVersionList(std::string address, bool isShipped, AsyncLoader::VersionListCallback callback) {
    Trace("Loading version_list.json from : {0}", address);
    ContentRequest request(address, Kind::Data, {}, DeadlineOf(RemoteKeys::VersionListTimeOut));
    while (!request.Poll()) {
        co_await engine::NextFrame();
    }
    // A list that parses is passed on from either source. Otherwise the shipped file gives an
    // empty list, a server answer that does not parse leads to a local load, and a failed server
    // request gives none.
    if (const auto versions = request.Succeeded() ? ReadVersionList(request) : std::nullopt) {
        callback(versions);
    } else if (isShipped) {
        QzDebug::LogError("Failed to load " + address + ", Just setting empty data",
                          QzDebug::Mask::Resources);
        callback(VersionList());
    } else if (request.Succeeded()) {
        // Forced local, so it cannot come back to the server and loop. The callback is handed on,
        // not called here, which keeps it to one answer.
        AsyncLoader::LoadVersionList(callback, true);
    } else {
        QzDebug::LogError("Failed to load " + address + ", Trying to load local file now",
                          QzDebug::Mask::Resources);
        callback(std::nullopt);
    }
}

Routine ReportProgress(AsyncLoader::Request request, AsyncLoader::RequestCallback callback) {
    // Reports only while the request is running. The caller makes the final call with true, and a
    // request that ends on its first poll gets no progress call.
    while (!request->Poll()) {
        Trace("Progress : {0}->{1}", request->GetUrl(), request->Progress());
        callback(request, request->Progress(), false);
        co_await engine::NextFrame();
    }
}

}  // namespace

void AsyncLoader::Init() {
    if (!mInstance) {
        // Run uses mInstance straight after Init, so it relies on OnCreate having set it by the
        // time AddComponent returns.
        engine::SceneObject::Make("AsyncLoader")->AddComponent<AsyncLoader>();
    }
}

void AsyncLoader::OnCreate() {
    if (mInstance) {
        QzDebug::LogError("Duplicate instance found, deleting it : " + Name());
        // Destroys the newcomer with its whole object and leaves mInstance on the first, whose
        // routines go on.
        engine::Destroy(Owner());
        return;
    }
    mInstance = this;
    engine::Scene::KeepAcrossScenes(Owner());
}

void AsyncLoader::Run(Routine routine) {
    Init();
    mInstance->StartRoutine(std::move(routine));
}

void AsyncLoader::LoadManifest(bool forceLocal) {
    Run(FetchManifest(forceLocal));
}

void AsyncLoader::LoadVersionList(const VersionListCallback& callback, bool forceLocal) {
    FrameworkEventManager::LogEvent("quelix_loading_version_list_started");
    if (!forceLocal && ResourceManager::CanUseContentServer()) {
        engine::Log::Info("Version List Hash : " + VersionListHash);
        // The hash is the last part of the address and is read now, so VersionListHash has to be
        // set before this call.
        Run(FetchVersionList(PlatformUtilities::GetCDNPath(kVersionList) + "/" + VersionListHash, false,
                             callback));
    } else if (Preferences::HasKey(kVersionList)) {
        // Answers before LoadVersionList returns, unlike the fetches, so the caller's state must
        // be ready beforehand.
        callback(ReadStoredVersionList());
    } else {
        Run(FetchVersionList(ShippedAddress(kVersionList), true, callback));
    }
}

Routine AsyncLoader::LoadAssetBundle(std::string url, RequestCallback callback, std::string hash) {
    Trace("Loading file {0}, Hash {1}, IsCached {2}", url, hash,
          engine::BundleCache::IsVersionCached(url, hash));
    const auto request = std::make_shared<ContentRequest>(url, Kind::Bundle, hash);
    co_await ReportProgress(request, callback);
    Trace("Completed : {0}, Calling callback", url);
    // Progress 1 with true means ended, not succeeded; the receiver has to ask the request itself.
    // The same holds for Load.
    callback(request, 1, true);
}

Routine AsyncLoader::Load(std::string url, RequestCallback callback, ResourceType type,
                          engine::PixelSize drawnAt) {
    // Any type other than audio clip and texture is fetched as plain data.
    const Kind kind = type == ResourceType::AudioClip ? Kind::AudioClip
                      : type == ResourceType::Texture ? Kind::Texture
                                                      : Kind::Data;
    const auto request = std::make_shared<ContentRequest>(url, kind);
    // Set before the first poll, so that the size is known by the time the picture is decoded.
    request->FitPicture(drawnAt);
    co_await ReportProgress(request, callback);
    callback(request, 1, true);
}

}  // namespace QuivaneGames::AssetLoading
