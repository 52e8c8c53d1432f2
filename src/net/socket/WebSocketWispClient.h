#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "net/socket/Packets.h"
#include "net/socket/WebSocketOwner.h"

namespace QuivaneGames::Socket {

/// One WebSocket connection for another component to use directly, without signals. It pings while it is
/// open, and neither reconnects nor queues: a text sent while it is not open is dropped.
class WebSocketWispClient : public engine::Component, public WebSocketOwner {
public:
    static void Describe(engine::Type<WebSocketWispClient>& type);

    /// Bytes; a longer message ends the connection as lost.
    std::size_t _LongestMessage = kMostWaitingBytes;

    /// Replaces the current connection. `headers` is empty or has a "cookie" entry. A failure is logged,
    /// without the address's path and query, and from the next frame on it is an error and a close.
    void Connect(const std::string& url, float pingTime, const engine::StringMap& headers = {});
    void OnSendSocketMessage(const std::string& packetData);
    void OnSendSocketMessage(const PacketBase& packetData);
    void SendPingMessage();
    void OnDisconnectSocket();

    engine::Event<std::string> OnMessageReceived;
    engine::Event<> OnConnectionOpen;
    engine::Event<> OnConnectionClose;

protected:
    void OnUpdate() override;
    /// Closes the line now, as going away, rather than whenever the component's memory goes.
    void OnDestroy() override { ReleaseWebSocket(); }

private:
    void OnSocketOpen() override;
    void OnSocketMessage(const std::string& text) override { OnMessageReceived.Invoke(text); }
    void OnSocketError(const engine::WebSocketEvent& error) override;
    void OnSocketClose(const engine::WebSocketEvent& close) override;
    void HandleOnSocketClose(std::uint16_t errorCode);

    float mPingRepeatTime = 0;
    float mPingTime = 0;  ///< From opening to the first ping.
};

}  // namespace QuivaneGames::Socket
