#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "ioc/QVModel.h"

namespace engine {
class WebSocket;
}

namespace QuivaneGames::Socket {

/// A register of the clients in use. Their connections own them.
class WebSocketModel : public QVModel {
public:
    void AddConnection(std::int64_t id, std::weak_ptr<engine::WebSocket> webSocket) {
        mWebsockets[id] = std::move(webSocket);
    }
    void RemoveConnection(std::int64_t socketId) { mWebsockets.erase(socketId); }

    std::map<std::int64_t, std::weak_ptr<engine::WebSocket>> mWebsockets;
    std::weak_ptr<engine::WebSocket> mWebsocket;  ///< The single socket's.
};

}  // namespace QuivaneGames::Socket
