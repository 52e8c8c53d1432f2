/*
 * Runs one WebSocket line for a component and reports it through public events. Connect replaces
 * the line; what then happens on it waits in the inherited queue until OnUpdate hands it to the
 * OnSocket methods. Opening starts the ping schedule, and an error, a close and a forced end all
 * meet in HandleOnSocketClose, which stops it.
 */
#include "net/socket/WebSocketWispClient.h"

#include "engine/net/Url.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/time/DateTimeExtensions.h"

namespace QuivaneGames::Socket {
namespace {

constexpr std::string_view kSendPing = "SendPingMessage";

}  // namespace

void WebSocketWispClient::Describe(engine::Type<WebSocketWispClient>& type) {
    type.Extends<Component>()
        .Field("_LongestMessage", &WebSocketWispClient::_LongestMessage)
        .Method(kSendPing, &WebSocketWispClient::SendPingMessage);
}

void WebSocketWispClient::Connect(const std::string& url, float pingTime, const engine::StringMap& headers) {
    const std::optional<engine::Url> parsed = engine::Url::Parse(url);
    const std::string origin = parsed ? parsed->Origin() : "";
    try {
        mWebSocketStatus = WebSocketStatus::Connecting;
        QZ_LOG(Networking, "WebSocketWispClient::Trying to connect to :{0}", origin);
        CancelKeepAlive();
        ReleaseWebSocket();
        mPingRepeatTime = pingTime;
        // Empty headers connect with an empty cookie; headers that have entries but no cookie make
        // CookieOf throw, and that ends in the same catch as a bad address.
        OpenWebSocket(url, headers.empty() ? "" : CookieOf(headers), _LongestMessage);
    } catch (const std::exception& failure) {
        QzDebug::LogException(
            Concat("WebSocketWispClient::Exception while connecting:-> URL:", origin, ", Message:", failure));
        // The owner hears of it as of a connection that the server refused.
        QueueSetUpFailure(failure, /*withClose=*/true);
    }
}

void WebSocketWispClient::OnUpdate() {
    // Events come first: a close handled here cancels the schedule, so no ping follows it in the
    // same frame.
    ProcessWaitingEvents();
    if (TakeDueKeepAlive()) {
        SendPingMessage();
    }
}

void WebSocketWispClient::OnSendSocketMessage(const std::string& packetData) {
    if (IsOpen()) {
        QZ_LOG(Networking, "WebSocketWispClient::Network Msg Sending : {0} {1}",
               DateTimeExtensions::DebugTimeStamp(), packetData);
        Send(packetData, "WebSocketWispClient::Unable to send packet");
    }
}

void WebSocketWispClient::OnSendSocketMessage(const PacketBase& packetData) {
    if (IsOpen()) {
        Send(ExtensionMethods::ToJson(packetData), "Unable to send ping");
    }
}

void WebSocketWispClient::SendPingMessage() {
    OnSendSocketMessage(PacketBase(BaseCommandType::REQ_PING_PONG));
}

void WebSocketWispClient::OnDisconnectSocket() {
    CancelKeepAlive();
    // The first call starts a graceful close and leaves the rest to the close event. Another call
    // while that is pending ends the line at once, without invoking OnConnectionClose, which is
    // left to OnSocketClose.
    if (RequestClose() == CloseRequest::AlreadyClosing) {
        HandleOnSocketClose(engine::CloseCode::kNormal);
    }
}

void WebSocketWispClient::OnSocketOpen() {
    mWebSocketStatus = WebSocketStatus::Connected;
    LogOpen();
    // mPingTime stays 0, so the first ping is due at once; with a pingTime of 10 the next ones
    // follow every 10 seconds.
    ScheduleKeepAlive(mPingTime, mPingRepeatTime);
    OnConnectionOpen.Invoke();
}

void WebSocketWispClient::OnSocketError(const engine::WebSocketEvent& error) {
    LogError(error);
    HandleOnSocketClose(engine::CloseCode::kInternalError);
}

void WebSocketWispClient::OnSocketClose(const engine::WebSocketEvent& close) {
    LogClose(close);
    HandleOnSocketClose(close.code);
    OnConnectionClose.Invoke();
}

void WebSocketWispClient::HandleOnSocketClose(std::uint16_t errorCode) {
    // When a close follows an error, EndLine has already run for this client, so the status that
    // the error set stays.
    EndLine(errorCode);
    CancelKeepAlive();
}

}  // namespace QuivaneGames::Socket
