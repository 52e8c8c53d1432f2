/*
 * Turns the audience service's pushed messages into typed signals. OnCreate finds or adds the
 * socket component and starts listening, but the connection opens only when the connect signal
 * brings a user id and a token. In each incoming text the action selects the signal, and the data
 * is then parsed into the payload type of that signal.
 */
#include "net/services/AudienceManager.h"

#include "engine/net/Url.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "net/socket/WebSocketWispClient.h"

namespace KestwoldGames::Audience {
namespace {

constexpr float kPingSeconds = 5;

/// Raises JsonError when there is no data, or it does not fit.
template <class Payload>
void DispatchFromJson(Signal<Payload>& signal, const std::optional<std::string>& data) {
    // The payload type follows from the signal, so data cannot be parsed as one message and
    // dispatched as another.
    signal.Dispatch(ExtensionMethods::FromJson<Payload>(data.value_or("")));
}

}  // namespace

void AudienceManager::Describe(engine::Type<AudienceManager>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_RunOnEditorOnly", &AudienceManager::_RunOnEditorOnly)
        .Field("_Organization", &AudienceManager::_Organization)
        .Field("_WebSocketPath", &AudienceManager::_WebSocketPath);
}

void AudienceManager::OnCreate() {
    // Leaves before the socket is looked up and the connect signal is heard, so a removed
    // component never connects.
    if (_RunOnEditorOnly && !PlatformUtilities::IsEditor()) {
        engine::Destroy(Owner());
        return;
    }
    BaseBehaviour::OnCreate();
    QzDebug::Assert(_Organization != Organization::None, "AudienceManager->Organization ID not specified");
    mWebSocketWispClient = GetComponent<WebSocketWispClient>();
    if (!mWebSocketWispClient) {
        mWebSocketWispClient = Owner()->AddComponent<WebSocketWispClient>();
    }
    mWebSocketWispClient->OnMessageReceived.Add({this, &AudienceManager::OnMessageReceived});
    mSigAudienceConnect->AddListener({this, &AudienceManager::OnConnectAudience});
}

void AudienceManager::OnDestroy() {
    BaseBehaviour::OnDestroy();
    if (mSigAudienceConnect) {
        mSigAudienceConnect->RemoveListener({this, &AudienceManager::OnConnectAudience});
    }
}

void AudienceManager::OnConnectAudience(std::int64_t userId, const std::string& token) {
    // Without a path for the environment no connection is tried, and nothing is logged.
    if (const std::string path = _WebSocketPath.Path().value_or(""); !path.empty()) {
        // The token becomes part of an address, where a raw "/" or "&" would be read as structure.
        mWebSocketWispClient->Connect(Format(path, _Organization, userId, engine::Url::Escape(token)),
                                      kPingSeconds);
    }
}

void AudienceManager::OnMessageReceived(const std::string& message) {
    QZ_LOG(Networking, "AudienceManager->Message: {0}", message);
    const std::optional<std::string> data = ExtensionMethods::GetJsonNode(message, "data");
    const std::string action = ExtensionMethods::FromJson<AudienceMessage>(message).action;
    // Called after the dispatch, so data that does not parse raises first and this entry is not
    // written.
    const auto remindToHandle = [&] { engine::Log::Error(Concat("Handle this:", action, " : ", data)); };

    if (action == ActionType::SM_INAPP_LIST) {
        DispatchFromJson(*mSigAudienceOnInappList, data);
    } else if (action == ActionType::SM_INAPP) {
        DispatchFromJson(*mSigAudienceOnInapp, data);
        remindToHandle();
    } else if (action == ActionType::SM_INAPP_DELETE) {
        DispatchFromJson(*mSigAudienceOnInappDelete, data);
        remindToHandle();
    } else if (action == ActionType::SM_MISSION_STATUS) {
        DispatchFromJson(*mSigAudienceOnMissionStatus, data);
    } else if (action == ActionType::SM_MISSION_STATUS_UPDATE) {
        DispatchFromJson(*mSigAudienceOnMissionStatusUpdate, data);
        remindToHandle();
    } else if (action == ActionType::SM_ERROR) {
        engine::Log::Error(ToText(data));
        // Passed on as unparsed text, so an error without data still reaches the listeners. An
        // action that matches no branch ends here without a signal.
        mSigAudienceOnError->Dispatch(data);
    }
}

}  // namespace KestwoldGames::Audience
