// The WebSocket client's frame reader, behind a handshake that succeeds: whatever frames the server sends, no
// message longer than the bound is delivered, and the connection ends with one close, within moments.

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <mutex>
#include <thread>

#include "engine/net/WebSocket.h"
#include "fuzz/Fuzz.h"
#include "fuzz/OneReply.h"

namespace {

using engine::WebSocketEvent;

// Takes what follows the name, past the colon and spaces, up to the end of the line:
// "Sec-WebSocket-Key: abc" gives "abc". The match is case-sensitive, and a missing name gives an
// empty string.
std::string Header(std::string_view request, std::string_view name) {
    const std::size_t at = request.find(name);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t start = request.find_first_not_of(": ", at + name.size());
    return std::string(request.substr(start, request.find("\r\n", start) - start));
}

// Builds the accept value that the WebSocket standard asks for: the client's key with the fixed
// GUID appended, hashed with SHA-1 and written in Base64. Without the right value the client would
// refuse the connection, and the input's frames would never be read.
std::string Handshake(std::string_view request) {
    const std::string key = Header(request, "Sec-WebSocket-Key") + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(key.data()), key.size(), digest);
    // Twenty bytes of digest make 28 characters and a closing null, which EVP_EncodeBlock writes,
    // so the buffer is ample and can be read as a C string.
    unsigned char accept[4 * SHA_DIGEST_LENGTH];
    EVP_EncodeBlock(accept, digest, SHA_DIGEST_LENGTH);
    return std::string("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n") +
           "Sec-WebSocket-Accept: " + reinterpret_cast<const char*>(accept) + "\r\n\r\n";
}

// Events in the order of their delivery. The mutex guards them, as the client's callback adds to
// them while the target looks.
struct Journal {
    std::mutex mutex;
    std::vector<WebSocketEvent> events;

    bool HasClosed() {
        const std::scoped_lock lock(mutex);
        return !events.empty() && events.back().kind == WebSocketEvent::Kind::Close;
    }
};

}  // namespace

RURA_FUZZ_TARGET(input) {
    static const fuzz::OneReply server;
    const engine::WebSocketOptions options{.url = "ws://127.0.0.1:" + std::to_string(server.Port()) + "/",
                                           .reportPings = true,
                                           .longestMessage = 1024};
    const fuzz::Bounds bounds(32 * fuzz::kMegabyte, std::chrono::seconds(5));
    // Shared with the callback, so the journal lives as long as either side can still use it.
    const auto journal = std::make_shared<Journal>();
    auto socket = engine::WebSocket::Connect(options, [journal](WebSocketEvent event) {
        const std::scoped_lock lock(journal->mutex);
        journal->events.push_back(std::move(event));
    });
    // The input follows the handshake directly, so its first frames may arrive in the same read.
    // The last argument keeps the server reading until the client has ended too, since the client
    // may answer frames.
    const bool answered = server.Answer(
        [&](std::string_view request) { return Handshake(request) + std::string(fuzz::AsText(input)); },
        true);
    fuzz::Require(answered, "the client connects");
    // The lock is held only within each look, so the callback can add events between two of them.
    while (!journal->HasClosed() && std::chrono::steady_clock::now() < bounds.Deadline()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    socket.reset();
    bounds.Check("a connection");

    const std::scoped_lock lock(journal->mutex);
    const auto& events = journal->events;
    fuzz::Require(!events.empty() && events.front().kind == WebSocketEvent::Kind::Open, "it opens first");
    fuzz::Require(events.back().kind == WebSocketEvent::Kind::Close, "it ends with a close");
    // Leaves out the first and last events, checked above, so a second open or an early close
    // fails here. With only those two the loop does not run.
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
        fuzz::Require(events[i].kind == WebSocketEvent::Kind::Message, "between them come only messages");
        fuzz::Require(events[i].text.size() <= options.longestMessage, "no message is longer than the bound");
    }
}
