#pragma once

#include "foundation/time/DateTime.h"
#include "ioc/QVBase.h"
#include "net/socket/SocketSignals.h"
#include "net/socket/WebSocketModel.h"
#include "net/socket/WebSocketOwner.h"

namespace QuivaneGames::Socket {

/// One attempt at one numbered socket: connects, delivers what it receives, sends what is addressed to its
/// id, keeps the line alive, and reports its opening and its loss. A reconnection is a new object.
///
/// It is made with `engine::Create` and destroys itself when it is closed by force, which reports nothing,
/// and when its line ends in any other way, closed, failed or dropped as lost, which it reports once.
class WebSocketConnection : public QVBase, public WebSocketOwner {
public:
    /// Both count on the engine's foreground clock: neither a slow frame nor the time scale stretches them,
    /// and the time in the background does not count, since the session replaces every line on the return.
    static constexpr float kPingSeconds = 3;
    /// The line counts as dead when no keep-alive has been answered for this long.
    static constexpr float kPongSeconds = 6;

    /// `longestMessage` as the owner takes it.
    WebSocketConnection(const std::string& url, std::int64_t id, const engine::StringMap& headers,
                        std::size_t longestMessage = kMostWaitingBytes);

    std::int64_t SocketId() const { return mSocketId; }

    /// The step of one frame.
    void Update();
    /// Closes the line as going away, as the module or its table goes, and destroys itself, reporting
    /// nothing.
    void GoAway();

    /// Called once, when the connection is finished.
    engine::Callback<engine::Ref<WebSocketConnection>> OnConectionClosed;

private:
    void Teardown() override;
    bool IsTakingEvents() const override { return !mFinished; }

    void OnConnectSocket(const std::string& url, const engine::StringMap& headers,
                         std::size_t longestMessage);
    void OnSocketOpen() override;
    void OnSocketMessage(const std::string& text) override;
    void OnSocketPing(const std::string& payload) override;
    void OnSocketError(const engine::WebSocketEvent& error) override;
    void OnSocketClose(const engine::WebSocketEvent& close) override;
    void HandleOnSocketClose(std::uint16_t errorCode);

    void OnSendSocketMessage(std::int64_t id, const std::string& packetData);
    void SendPing();
    void OnDropSocketAsLost(std::int64_t socketId, const std::string& reason);

    void OnDisconnectSocket();
    void OnDisconnectSocketById(std::int64_t socketId);
    void OnForceDisconnectSocket();
    void Finish();
    void DestroyObject();

    void Report(bool connected);
    void HideLoader();

    std::int64_t mSocketId;
    bool mSendPing = false;
    bool mFinished = false;
    bool mShowingLoader = false;
    double mLastPingTimeStamp = 0;  ///< When the next keep-alive is due, from the opening on.
    double mPongThreshodTime = 0;   ///< When the line is given up without an answer.
    DateTime mLastPingTime;

    InjectSignal<SigSocketConnectionStatus> mSigSocketConnectionStatus{this};
    InjectSignal<SigOnSocketMesageReceived> mSigOnSocketMesageReceived{this};
    InjectSignal<SigDisconnectSocket> mSigDisconnectSocket{this};
    InjectSignal<SigSocketConnectionStatusV2> mSigSocketConnectionStatusV2{this};
    InjectSignal<SigSendSocketMessageV2> mSigSendSocketMesageV2{this};
    InjectSignal<SigDisconnectSocketV2> mSigDisconnectSocketV2{this};
    InjectSignal<SigDisconnectAllSockets> mSigDisconnectAllSockets{this};
    InjectSignal<SigClearSocketIncomingMessage> mSigClearSocketIncomingMessage{this};
    InjectSignal<SigDeliverReceivedMessages> mSigDeliverReceivedMessages{this};
    InjectSignal<SigDropSocketAsLost> mSigDropSocketAsLost{this};
    InjectModel<WebSocketModel> mWebSocketModel{this};
};

}  // namespace QuivaneGames::Socket
