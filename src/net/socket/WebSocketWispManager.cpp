/*
 * Ties the single socket to the application's signals: requests come in as signals, and status,
 * texts and pings go out as signals. OnConnectSocket replaces the line and enters its client in
 * mWebSocketModel; OnUpdate then works off the queued events and sends the keep-alive when it is
 * due. Each way a line can end leads to HandleOnSocketClose, which clears the client and the
 * register before it reports the loss.
 */
#include "net/socket/WebSocketWispManager.h"

#include "foundation/QzDebug.h"
#include "foundation/time/DateTimeExtensions.h"

namespace QuivaneGames::Socket {
namespace {

constexpr std::string_view kSendPing = "SendPingMessage";

}  // namespace

void WebSocketWispManager::Describe(engine::Type<WebSocketWispManager>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_LongestMessage", &WebSocketWispManager::_LongestMessage)
        .Method(kSendPing, &WebSocketWispManager::SendPingMessage);
}

void WebSocketWispManager::OnCreate() {
    BaseBehaviour::OnCreate();
    mSigConnectSocket->AddListener({this, &WebSocketWispManager::OnConnectSocket});
    mSigSendSocketMesage->AddListener({this, &WebSocketWispManager::OnSendSocketMessage});
    mSigDisconnectSocket->AddListener({this, &WebSocketWispManager::OnDisconnectSocket});
    mSigClearSocketIncomingMessage->AddListener({this, &WebSocketWispManager::OnClearSocketIncomingMessage});
    mSigDeliverReceivedMessages->AddListener({this, &WebSocketWispManager::DeliverWaitingMessages});
    mSigDropSocketAsLost->AddListener({this, &WebSocketWispManager::OnDropSocketAsLost});
}

void WebSocketWispManager::OnDestroy() {
    BaseBehaviour::OnDestroy();
    // Closes the line now, as going away, rather than whenever the component's memory goes.
    ReleaseWebSocket();
    // Each AddListener in OnCreate has its counterpart here. A listener added there needs one too,
    // or the signal is left with a handler for an object that is gone.
    mSigConnectSocket->RemoveListener({this, &WebSocketWispManager::OnConnectSocket});
    mSigSendSocketMesage->RemoveListener({this, &WebSocketWispManager::OnSendSocketMessage});
    mSigDisconnectSocket->RemoveListener({this, &WebSocketWispManager::OnDisconnectSocket});
    mSigClearSocketIncomingMessage->RemoveListener(
        {this, &WebSocketWispManager::OnClearSocketIncomingMessage});
    mSigDeliverReceivedMessages->RemoveListener({this, &WebSocketWispManager::DeliverWaitingMessages});
    mSigDropSocketAsLost->RemoveListener({this, &WebSocketWispManager::OnDropSocketAsLost});
}

void WebSocketWispManager::OnConnectSocket(const std::string& url, float pingTime,
                                           const engine::StringMap& headers) {
    try {
        mWebSocketStatus = WebSocketStatus::Connecting;
        // Logged before ReleaseWebSocket, so that the second value tells whether a former client
        // was still held.
        QZ_LOG(Networking,
               "<color=red>Trying to connect to :{0} WebSocket is null before creating instance? {1}</color>",
               url, !mWebSocket);
        // A schedule left over from the former line would make SendPingMessage dispatch its signal
        // for a client that is still connecting.
        CancelKeepAlive();
        ReleaseWebSocket();
        mPingRepeatTime = pingTime;
        OpenWebSocket(url, CookieOf(headers), _LongestMessage);
        mWebSocketModel->mWebsocket = mWebSocket;
    } catch (const std::exception& failure) {
        QzDebug::LogException(Concat("Exception while connecting:-> URL:", url, ", Message:", failure));
        // No close is queued, since the error alone brings HandleOnSocketClose to report the end;
        // a close after it would find the line already ended.
        QueueSetUpFailure(failure, /*withClose=*/false);
    }
}

void WebSocketWispManager::OnUpdate() {
    ProcessWaitingEvents();
    if (TakeDueKeepAlive()) {
        SendPingMessage();
    }
}

void WebSocketWispManager::OnSendSocketMessage(const std::string& packetData) {
    if (IsOpen()) {
        QZ_LOG(Networking, "Network Msg Sending : {0} {1}", DateTimeExtensions::DebugTimeStamp(), packetData);
        Send(packetData, "Unable to send packet");
    }
}

void WebSocketWispManager::SendPingMessage() {
    if (IsOpen()) {
        Send(PingText(), "Unable to send ping");
    }
    // Asks for a client but not for an open one, so the signal also goes out when no ping was
    // sent.
    if (mWebSocket) {
        mQzSigOnPingSend->Dispatch();
    }
}

void WebSocketWispManager::OnDisconnectSocket() {
    CancelKeepAlive();
    // NoClient reports nothing, and Started reports later through the close event. A second
    // request during the close does not wait for the server: the line ends now.
    if (RequestClose() == CloseRequest::AlreadyClosing) {
        HandleOnSocketClose(engine::CloseCode::kNormal);
    }
}

// Its texts carry the id 0.
void WebSocketWispManager::OnDropSocketAsLost(std::int64_t socketId, const std::string& reason) {
    // An id such as 7 means a numbered connection and is ignored here, as is a drop when there is
    // no client.
    if (socketId == 0 && mWebSocket) {
        DropAsLost(reason);
    }
}

void WebSocketWispManager::OnSocketOpen() {
    mWebSocketStatus = WebSocketStatus::Connected;
    mSigSocketConnectionStatus->Dispatch(true, mWebSocketStatus);
    LogOpen();
    ScheduleKeepAlive(mPingTime, mPingRepeatTime);
}

void WebSocketWispManager::OnSocketMessage(const std::string& text) {
    mSigOnSocketMesageReceived->Dispatch(text, 0, Envelope::Read(text));
}

void WebSocketWispManager::OnSocketError(const engine::WebSocketEvent& error) {
    LogError(error);
    HandleOnSocketClose(engine::CloseCode::kInternalError);
}

void WebSocketWispManager::OnSocketClose(const engine::WebSocketEvent& close) {
    LogClose(close);
    HandleOnSocketClose(close.code);
}

void WebSocketWispManager::HandleOnSocketClose(std::uint16_t errorCode) {
    CancelKeepAlive();
    // An error and the close after it may both come here; EndLine lets only the first through, so
    // the loss is dispatched once for each line.
    if (!EndLine(errorCode)) {
        return;
    }
    // A reconnection is a new client; this one would only keep a dead line in the register.
    ReleaseWebSocket();
    mWebSocketModel->mWebsocket.reset();
    // Comes last because a listener may connect again from inside the dispatch: a release after it
    // would take away the new client and its register entry.
    mSigSocketConnectionStatus->Dispatch(false, mWebSocketStatus);
}

}  // namespace QuivaneGames::Socket
