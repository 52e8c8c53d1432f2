#pragma once

#include "app/BaseBehaviour.h"
#include "foundation/config/EnvironmentPath.h"
#include "net/services/AudienceMessages.h"

namespace QuivaneGames::Socket {
class WebSocketWispClient;
}

namespace KestwoldGames::Audience {

/// Keeps the user's connection to the audience service, and turns each in-app communication and mission
/// status that it pushes into a signal. It does not reconnect by itself.
class AudienceManager : public BaseBehaviour {
public:
    static void Describe(engine::Type<AudienceManager>& type);

    bool _RunOnEditorOnly = true;  ///< While set, the component removes its object on a device.
    Organization _Organization = Organization::None;
    EnvironmentPath _WebSocketPath;  ///< A format: {0} organisation, {1} user id, {2} token.

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnConnectAudience(std::int64_t userId, const std::string& token);
    void OnMessageReceived(const std::string& message);

    engine::Ref<WebSocketWispClient> mWebSocketWispClient;
    InjectSignal<SigAudienceConnect> mSigAudienceConnect{this};
    InjectSignal<SigAudienceOnInappList> mSigAudienceOnInappList{this};
    InjectSignal<SigAudienceOnMissionStatus> mSigAudienceOnMissionStatus{this};
    InjectSignal<SigAudienceOnInapp> mSigAudienceOnInapp{this};
    InjectSignal<SigAudienceOnInappDelete> mSigAudienceOnInappDelete{this};
    InjectSignal<SigAudienceOnMissionStatusUpdate> mSigAudienceOnMissionStatusUpdate{this};
    InjectSignal<SigAudienceOnError> mSigAudienceOnError{this};
};

}  // namespace KestwoldGames::Audience
