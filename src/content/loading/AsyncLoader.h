#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/ResourceTypes.h"
#include "engine/assets/ContentRequest.h"
#include "engine/scene/Component.h"

namespace QuivaneGames::AssetLoading {

/// The object, kept for the whole run, on which the resource manager's loading routines run.
class AsyncLoader : public engine::Component {
public:
    using Request = std::shared_ptr<engine::ContentRequest>;
    /// Called once a frame with the request, its progress and whether it has ended.
    using RequestCallback = engine::Callback<Request, float, bool>;
    using VersionListCallback = engine::Callback<std::optional<VersionList>>;

    static constexpr int kManifestAttempts = 3;
    /// Seconds that the manifest and the version list may take, unless the remote settings say otherwise:
    /// small files that come before anything else. Their only limit.
    static constexpr int kListTimeOutSeconds = 20;

    /// The name under which the content server keeps the current version list.
    static inline std::string VersionListHash;

    static void Init();
    static engine::Ref<AsyncLoader> pInstance() { return mInstance; }
    /// Runs a routine on the instance, which is made if need be.
    static void Run(engine::Routine routine);

    /// Answers ResourceManager::OnManifestLoaded once. After a failure it turns to the shipped manifest.
    static void LoadManifest(bool forceLocal);
    /// Answers once: with none when the content server or the stored copy fails, and with an empty list when
    /// the shipped file does.
    static void LoadVersionList(const VersionListCallback& callback, bool forceLocal);

    static engine::Routine LoadAssetBundle(std::string url, RequestCallback callback, std::string hash);
    /// A picture is shrunk to `drawnAt`, the size it is drawn at, as it is decoded.
    static engine::Routine Load(std::string url, RequestCallback callback, ResourceType type,
                                engine::PixelSize drawnAt = {});

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<AsyncLoader> mInstance;
};

}  // namespace QuivaneGames::AssetLoading
