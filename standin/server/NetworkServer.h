#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "standin/server/Options.h"

namespace standin {

class Server;

struct ListenOptions {
    std::string address = "127.0.0.1";
    /// 0 takes any free port.
    std::uint16_t port = 0;
    /// How many times as fast as the real clock the tables run.
    double speed = 1;
    /// Unix seconds, read on the server's thread. When set it replaces the real clock and `speed`, which
    /// keeps the tables in step with a client that runs its own time.
    std::function<double()> clock;
    /// Hears the body of each log upload, on the server's thread.
    std::function<void(const std::string& body)> onLogUpload;
    /// A client that is this many messages behind has stopped reading, and its connection is closed.
    std::size_t mostBehind = 10'000;
};

/// Serves a `Server` over WebSocket, on a thread of its own, from construction to destruction.
///
/// The same port answers `GET /avatars/<id>.png`, `GET /ping` and `POST /UploadDeviceLogsMP`.
class NetworkServer {
public:
    /// Throws `std::runtime_error` when the address cannot be listened on.
    explicit NetworkServer(const Options& options, const ListenOptions& listen = {});
    ~NetworkServer();

    std::uint16_t Port() const;
    /// "ws://address:port/", the game server address of the host's start data.
    std::string WebSocketUrl() const;
    /// "http://address:port/", the base of "avatars/", "ping" and the log upload.
    std::string HttpUrl() const;

    /// Runs `action` on the server's thread and waits for it.
    void With(const std::function<void(Server&)>& action);

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace standin
