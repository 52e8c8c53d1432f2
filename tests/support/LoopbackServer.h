#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace support {

/// A real HTTP and WebSocket server on a free loopback port, on a thread of its own. It records what it
/// receives; every member may be called from the test's thread at any time.
///
///     LoopbackServer server;
///     server.Serve("/ping", {.body = "true"});
///     ... request server.Url("/ping") ...
///     EXPECT_EQ(server.Requests().at(0).Header("ticks"), "12");
class LoopbackServer {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    enum class Security {
        Plain,
        SelfSigned,  ///< TLS with a certificate for "localhost" that nobody trusts until `TrustCertificate`.
    };

    struct Request {
        std::string method;
        std::string target;  ///< Path and query.
        Headers headers;     ///< In the order received.
        std::string body;

        /// The first header of that name, in any letter case; empty when there is none.
        std::string Header(std::string_view name) const;
    };

    struct Reply {
        enum class Delivery { Whole, Never, DropConnection };

        int status = 200;
        std::string body{};
        Headers headers{};
        Delivery delivery = Delivery::Whole;
    };

    /// What the server knows of one accepted WebSocket.
    struct Socket {
        Request handshake;
        std::vector<std::string> received{};
        bool open = true;
        std::uint16_t closeCode = 0;  ///< The code in the client's close frame, if any.
    };

    /// Runs on the server's thread.
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackServer(Security security = Security::Plain);
    ~LoopbackServer();

    /// Addresses on this server: "http://127.0.0.1:port/path", or "https://localhost:port/path".
    std::string Url(std::string_view path = "/") const;
    std::string SocketUrl(std::string_view path = "/") const;

    /// An address on a port where nothing listens, so connections are refused.
    static std::string DeadUrl(std::string_view scheme = "http");

    enum class TrustBy {
        File,    ///< SSL_CERT_FILE names a file that holds it.
        Folder,  ///< SSL_CERT_DIR names a folder that holds it under its hashed name, as OpenSSL keeps them.
    };

    /// Makes this process trust the certificate. Call it before the first secure connection.
    void TrustCertificate(TrustBy by = TrustBy::File);

    /// Answers requests for `path` (the query is ignored), replacing an earlier answer. A path that is not
    /// served gets 404, or is accepted when it is asked for as a WebSocket.
    void Serve(const std::string& path, Reply reply);
    void ServeWith(const std::string& path, Handler handler);

    /// Answers the paths that are not served otherwise with the files under `folder`.
    void ServeFolder(const std::filesystem::path& folder);

    /// Every request so far that did not become a WebSocket.
    std::vector<Request> Requests() const;

    /// Every WebSocket so far, oldest first. The calls below take an index into this list.
    std::vector<Socket> Sockets() const;

    void Send(std::size_t socket, std::string text);
    void Ping(std::size_t socket, std::string payload);
    /// Sends a close frame after everything sent before.
    void Close(std::size_t socket, std::optional<std::uint16_t> code);
    /// Cuts the line without a close frame.
    void Drop(std::size_t socket);

    class Core;

private:
    std::unique_ptr<Core> mCore;
};

/// Waits on the real clock for another thread to make `condition` true; false after ten seconds.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);

}  // namespace support
