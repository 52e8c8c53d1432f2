#pragma once

#include "engine/net/WebSocket.h"

namespace engine {

/// The transport behind `WebSocket::Connect` unless it was replaced. All its connections share one thread,
/// which the first of them starts.
std::unique_ptr<WebSocket> ConnectNetworkWebSocket(const WebSocketOptions& options,
                                                   WebSocket::EventHandler onEvent);

}  // namespace engine
