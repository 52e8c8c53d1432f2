#include "engine/net/WebSocket.h"

#include "engine/net/NetworkWebSocket.h"

namespace engine {
namespace {

WebSocket::Factory& Replacement() {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static WebSocket::Factory& factory = *new WebSocket::Factory;
    return factory;
}

}  // namespace

std::unique_ptr<WebSocket> WebSocket::Connect(const WebSocketOptions& options, EventHandler onEvent) {
    if (const Factory& factory = Replacement()) {
        return factory(options, std::move(onEvent));
    }
    return ConnectNetworkWebSocket(options, std::move(onEvent));
}

void WebSocket::SetFactory(Factory factory) {
    Replacement() = std::move(factory);
}

}  // namespace engine
