#include "net/socket/WebSocketConnection.h"

#include "app/BusyCursor.h"
#include "engine/core/Time.h"
#include "foundation/QzDebug.h"
#include "foundation/time/DateTimeExtensions.h"

namespace QuivaneGames::Socket {
namespace {

namespace CloseCode = engine::CloseCode;

std::string Now() {
    return DateTimeExtensions::DebugTimeStamp();
}

std::string DateAndTime() {
    return DateTime::Now().ToString("dd/MM/yyyy HH:mm:ss.fff");
}

}  // namespace

WebSocketConnection::WebSocketConnection(const std::string& url, std::int64_t id,
                                         const engine::StringMap& headers, std::size_t longestMessage)
    : mSocketId(id) {
    mSigDisconnectSocket->AddListener({this, &WebSocketConnection::OnDisconnectSocket});
    mSigClearSocketIncomingMessage->AddListener({this, &WebSocketConnection::OnClearSocketIncomingMessage});
    mSigDeliverReceivedMessages->AddListener({this, &WebSocketConnection::DeliverWaitingMessages});
    mSigSendSocketMesageV2->AddListener({this, &WebSocketConnection::OnSendSocketMessage});
    mSigDisconnectSocketV2->AddListener({this, &WebSocketConnection::OnDisconnectSocketById});
    mSigDisconnectAllSockets->AddListener({this, &WebSocketConnection::OnForceDisconnectSocket});
    mSigDropSocketAsLost->AddListener({this, &WebSocketConnection::OnDropSocketAsLost});
    OnConnectSocket(url, headers, longestMessage);
}

void WebSocketConnection::OnConnectSocket(const std::string& url, const engine::StringMap& headers,
                                          std::size_t longestMessage) {
    try {
        mWebSocketStatus = WebSocketStatus::Connecting;
        mShowingLoader = true;
        BusyCursor::Show(true);
        QZ_LOG(Networking, "{0}: Trying to connect to :{1}, id:{2}", Now(), url, mSocketId);
        OpenWebSocket(url, CookieOf(headers), longestMessage);
        mWebSocketModel->AddConnection(mSocketId, mWebSocket);
    } catch (const std::exception& failure) {
        HideLoader();
        QzDebug::LogException(Format("Exception while connecting: url:{0}, id:{1}, {2}, Message:{3}", url,
                                     mSocketId, Now(), failure));
        QueueSetUpFailure(failure, /*withClose=*/false);
    }
}

void WebSocketConnection::Update() {
    ProcessWaitingEvents();
    if (!mSendPing) {
        return;
    }
    const double now = engine::Time::ForegroundSeconds();
    if (now >= mLastPingTimeStamp - engine::Time::kTolerance) {
        mLastPingTimeStamp = now + kPingSeconds;
        SendPing();
    }
    if (now >= mPongThreshodTime - engine::Time::kTolerance) {
        QZ_LOG(Networking, "SocketId:{0} : PING/PONG PONG Reconnecting: {1}", mSocketId, DateAndTime());
        DropAsLost(Format("Socket {0} has had no answer to its keep-alive for {1} s: it is dropped.",
                          mSocketId, kPongSeconds));
    }
}

void WebSocketConnection::OnSocketOpen() {
    HideLoader();
    mWebSocketStatus = WebSocketStatus::Connected;
    mSendPing = true;
    mLastPingTimeStamp = engine::Time::ForegroundSeconds() + kPingSeconds;
    mPongThreshodTime = engine::Time::ForegroundSeconds() + kPongSeconds;
    Report(true);
    QZ_LOG(Networking, "Connection open!, id:{0}, {1}, {2}", mSocketId, Now(),
           engine::WebSocketEvent::Kind::Open);
}

void WebSocketConnection::OnSocketMessage(const std::string& text) {
    // Once, quietly: what cannot be read is no answer, and the processor that hears it reports it.
    const Envelope envelope = Envelope::Read(text);
    if (envelope.packet && envelope.packet->type == BaseCommandType::REQ_PING_PONG) {
        mPongThreshodTime = engine::Time::ForegroundSeconds() + kPongSeconds;
    }
    mSigOnSocketMesageReceived->Dispatch(text, mSocketId, envelope);
}

void WebSocketConnection::OnSocketPing(const std::string& payload) {
    // Servers and proxies ping with no payload or a random one. Read as a message, each would be an
    // exception, which goes to the host and uploads the log.
    if (payload.starts_with("{\"")) {
        OnSocketMessage(payload);
    }
}

void WebSocketConnection::OnSocketError(const engine::WebSocketEvent& error) {
    QZ_LOG_ERROR(Networking, "OnSocketError! id:{0}, {1},  Message: {2}\nException: {3}", mSocketId, Now(),
                 error.text, error.cause);
    HandleOnSocketClose(CloseCode::kInternalError);
}

void WebSocketConnection::OnSocketClose(const engine::WebSocketEvent& close) {
    QZ_LOG(Networking, "OnSocketClose! id:{0}, {1},  {2}, {3}", mSocketId, Now(), close.text, close.code);
    HandleOnSocketClose(close.code);
}

void WebSocketConnection::HandleOnSocketClose(std::uint16_t errorCode) {
    HideLoader();
    mSendPing = false;
    if (!EndLine(errorCode)) {
        return;
    }
    if (errorCode >= CloseCode::kProtocolError) {
        QzDebug::LogError(Format("Abnormal Disconnection: {0}! id: {1}, {2}, LastPingTime: {3:HH:mm:ss.fff}",
                                 errorCode, mSocketId, Now(), mLastPingTime));
    }
    // Closed for good first, as by force, so that only a successor speaks for this id from now on and the
    // id is free, even when a listener of the report raises or asks for it again at once. A rejoin follows
    // every end of a line; kept, each ended connection would hold its client and its listeners until all
    // sockets close.
    DestroyObject();
    Finish();
    Report(false);
}

void WebSocketConnection::OnSendSocketMessage(std::int64_t id, const std::string& packetData) {
    if (id == mSocketId && IsOpen()) {
        QZ_LOG(Networking, "SocketId:{0} : {1} CM:{2}", mSocketId, DateAndTime(), packetData);
        Send(packetData, Format("{0} Unable to send packet id:{1}", Now(), mSocketId));
    }
}

void WebSocketConnection::SendPing() {
    if (IsOpen()) {
        mWebSocket->Send(PingText(), nullptr);
        mLastPingTime = DateTime::Now();
    }
}

// A connection that has already reported its close is no longer the one that the id names.
void WebSocketConnection::OnDropSocketAsLost(std::int64_t socketId, const std::string& reason) {
    if (socketId == mSocketId && !mFinished) {
        DropAsLost(reason);
    }
}

void WebSocketConnection::OnDisconnectSocket() {
    QZ_LOG(Networking, "OnDisconnectSocket>>>>>> id:{0}, {1}, web socket is null ? {2}", mSocketId, Now(),
           !mWebSocket);
    if (RequestClose(Format(", id:{0}", mSocketId)) == CloseRequest::AlreadyClosing) {
        HandleOnSocketClose(CloseCode::kNormal);
    }
}

void WebSocketConnection::OnDisconnectSocketById(std::int64_t socketId) {
    if (socketId == mSocketId) {
        QZ_LOG(Networking, "OnDisconnectSocket: id:{0}, {1}, web socket is null ? {2}", mSocketId, Now(),
               !mWebSocket);
        OnForceDisconnectSocket();
    }
}

void WebSocketConnection::OnForceDisconnectSocket() {
    HideLoader();
    mSendPing = false;
    ForgetLine();
    if (mWebSocket) {
        mWebSocket->Close(std::nullopt);
    }
    Finish();
    QZ_LOG(Networking, "{0} OnForceDisconnectSocket:{1}", Now(), mSocketId);
    DestroyObject();
}

void WebSocketConnection::GoAway() {
    HideLoader();
    mSendPing = false;
    ForgetLine();
    Finish();
    QZ_LOG(Networking, "{0} GoAway:{1}", Now(), mSocketId);
    // Letting go of the client closes it as going away: the server hears that the player left.
    DestroyObject();
}

// Only once: by the time a lost connection is closed by force, its id may belong to its successor.
void WebSocketConnection::Finish() {
    if (!std::exchange(mFinished, true)) {
        mWebSocketModel->RemoveConnection(mSocketId);
        OnConectionClosed(this);
    }
}

void WebSocketConnection::DestroyObject() {
    mSigDisconnectSocket->RemoveListener({this, &WebSocketConnection::OnDisconnectSocket});
    mSigClearSocketIncomingMessage->RemoveListener(
        {this, &WebSocketConnection::OnClearSocketIncomingMessage});
    mSigDeliverReceivedMessages->RemoveListener({this, &WebSocketConnection::DeliverWaitingMessages});
    mSigSendSocketMesageV2->RemoveListener({this, &WebSocketConnection::OnSendSocketMessage});
    mSigDisconnectSocketV2->RemoveListener({this, &WebSocketConnection::OnDisconnectSocketById});
    mSigDisconnectAllSockets->RemoveListener({this, &WebSocketConnection::OnForceDisconnectSocket});
    mSigDropSocketAsLost->RemoveListener({this, &WebSocketConnection::OnDropSocketAsLost});
    QZ_LOG(Networking, "{0} Destructor id:{1}", Now(), mSocketId);
    ReleaseWebSocket();
    engine::Destroy(this);
}

void WebSocketConnection::Teardown() {
    QZ_LOG(Networking, "{0} Destructor: id:{1}", Now(), mSocketId);
}

void WebSocketConnection::Report(bool connected) {
    if (mSocketId == 0) {
        mSigSocketConnectionStatus->Dispatch(connected, mWebSocketStatus);
    } else {
        mSigSocketConnectionStatusV2->Dispatch(mSocketId, connected, mWebSocketStatus);
    }
}

void WebSocketConnection::HideLoader() {
    if (std::exchange(mShowingLoader, false)) {
        BusyCursor::Show(false);
    }
}

}  // namespace QuivaneGames::Socket
