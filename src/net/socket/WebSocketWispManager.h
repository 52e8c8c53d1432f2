#pragma once

#include "app/BaseBehaviour.h"
#include "net/socket/SocketSignals.h"
#include "net/socket/WebSocketModel.h"
#include "net/socket/WebSocketOwner.h"

namespace QuivaneGames::Socket {

/// Owns the single socket, whose texts carry the id 0. Each `SigConnectSocket` replaces its connection.
/// Unlike a numbered socket it has no watchdog and no busy cursor. Like one, it reports each line's end once
/// and then lets go of its client, and hands over what waits on `SigDeliverReceivedMessages`.
class WebSocketWispManager : public BaseBehaviour, public WebSocketOwner {
public:
    static void Describe(engine::Type<WebSocketWispManager>& type);

    /// Bytes; a longer message ends the connection as lost.
    std::size_t _LongestMessage = kMostWaitingBytes;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnConnectSocket(const std::string& url, float pingTime, const engine::StringMap& headers);
    void OnSendSocketMessage(const std::string& packetData);
    void SendPingMessage();
    void OnDisconnectSocket();
    void OnDropSocketAsLost(std::int64_t socketId, const std::string& reason);

    void OnSocketOpen() override;
    void OnSocketMessage(const std::string& text) override;
    void OnSocketError(const engine::WebSocketEvent& error) override;
    void OnSocketClose(const engine::WebSocketEvent& close) override;
    void HandleOnSocketClose(std::uint16_t errorCode);

    float mPingRepeatTime = 0;
    float mPingTime = 0;  ///< From opening to the first keep-alive.

    InjectSignal<SigConnectSocket> mSigConnectSocket{this};
    InjectSignal<SigSocketConnectionStatus> mSigSocketConnectionStatus{this};
    InjectSignal<SigOnSocketMesageReceived> mSigOnSocketMesageReceived{this};
    InjectSignal<SigSendSocketMesage> mSigSendSocketMesage{this};
    InjectSignal<SigDisconnectSocket> mSigDisconnectSocket{this};
    InjectSignal<SigOnPingSend> mQzSigOnPingSend{this};
    InjectSignal<SigClearSocketIncomingMessage> mSigClearSocketIncomingMessage{this};
    InjectSignal<SigDeliverReceivedMessages> mSigDeliverReceivedMessages{this};
    InjectSignal<SigDropSocketAsLost> mSigDropSocketAsLost{this};
    InjectModel<WebSocketModel> mWebSocketModel{this};
};

}  // namespace QuivaneGames::Socket
