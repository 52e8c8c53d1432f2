/*
 * Answers a fetch signal by posting to the configured path and dispatching the `data` part of the
 * reply as JSON text. `OnCreate` subscribes, and `FetchConfig` starts a separate routine for each
 * request. Requests can overlap, since nothing waits for an earlier routine.
 */
#include "net/services/ZooKeeperConfig.h"

#include "engine/net/HttpRequest.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"

namespace KestwoldGames {

void ZooKeeperConfig::Describe(engine::Type<ZooKeeperConfig>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_RunOnEditorOnly", &ZooKeeperConfig::_RunOnEditorOnly)
        .Field("_APIPath", &ZooKeeperConfig::_APIPath);
}

void ZooKeeperConfig::OnCreate() {
    // Returning before the subscription keeps an object that is about to go from answering a
    // fetch.
    if (_RunOnEditorOnly && !PlatformUtilities::IsEditor()) {
        engine::Destroy(Owner());
        return;
    }
    BaseBehaviour::OnCreate();
    mSigFetchZooKeeperConfig->AddListener({this, &ZooKeeperConfig::FetchConfig});
}

void ZooKeeperConfig::OnDestroy() {
    BaseBehaviour::OnDestroy();
    if (mSigFetchZooKeeperConfig) {
        mSigFetchZooKeeperConfig->RemoveListener({this, &ZooKeeperConfig::FetchConfig});
    }
}

void ZooKeeperConfig::FetchConfig(int channelId, const std::string& cookie) {
    StartRoutine(GetConfig(channelId, cookie));
}

// Takes `cookie` by value: the routine goes on after `FetchConfig` has returned, when a reference
// to the caller's string could dangle.
engine::Routine ZooKeeperConfig::GetConfig(int channelId, std::string cookie) {
    std::optional<std::string> config;
    try {
        engine::HttpRequest request("POST", _APIPath.Path().value_or(""));
        request.BypassCookieCache()
            .SetHeader("channelId", ToText(channelId))
            .SetHeader("Cookie", cookie)
            .SetHeader("Content-Type", "application/json");
        co_await request.Send();
        if (!request.Response().Succeeded()) {
            // Sends a failed reply the same way as the other errors, so one handler logs them and
            // `config` stays empty.
            throw std::runtime_error(request.Response().error);
        }
        config = ExtensionMethods::GetJsonNode(request.Response().body, "data");
        engine::Log::Info("ZookerConfig fetched successfully!");
    } catch (const std::exception& failure) {
        QzDebug::LogError(Concat("Failed to fetch ZooKeeper config: ", failure));
    }
    // Reached after success and failure alike, so the requester gets an answer in both cases.
    mSigZooKeeperConfigFetched->Dispatch(config);
}

}  // namespace KestwoldGames
