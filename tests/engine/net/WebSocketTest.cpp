/*
 * Checks the WebSocket client against loopback servers by comparing its events, in order, with
 * short texts such as "open" or "close 1006". Events arrive on another thread and go into a
 * journal under a lock; the tests poll that journal instead of taking part in the callbacks. Most
 * tests wait for "open" before they use the server's side of the connection. Tests of time limits
 * step the engine's clock and allow less real time than the limit itself, so that a real timeout
 * cannot pass for a stepped one. A second, hand-written server covers the case where a close is
 * never answered.
 */
#include "engine/net/WebSocket.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <thread>

#include "engine/core/Time.h"
#include "engine/net/HttpRequest.h"
#include "support/LoopbackServer.h"

namespace engine {
namespace {

using support::Eventually;
using support::LoopbackServer;
using testing::ElementsAre;

/// A client whose events are written down as short texts.
class Client {
public:
    // The handler holds its own share of the journal and not a pointer to this client, so an event
    // that comes after the client is gone still has somewhere to go.
    explicit Client(const WebSocketOptions& options)
        : socket(WebSocket::Connect(options, [journal = mJournal](const WebSocketEvent& event) {
              const std::scoped_lock lock(journal->mutex);
              journal->lines.push_back(Describe(event));
          })) {}

    /// The events, once there are at least `count`.
    std::vector<std::string> Events(std::size_t count) {
        // Copied under the lock, so the caller can read it freely. It may hold more than `count`
        // events, or fewer if the wait fails, which is recorded as a test failure without stopping
        // the test.
        std::vector<std::string> lines;
        EXPECT_TRUE(Eventually([&] {
            const std::scoped_lock lock(mJournal->mutex);
            lines = mJournal->lines;
            return lines.size() >= count;
        }));
        return lines;
    }

private:
    // The lock lives with the lines it guards, so both last as long as the client or the handler
    // needs them.
    struct Journal {
        std::mutex mutex;
        std::vector<std::string> lines;
    };

    static std::string Describe(const WebSocketEvent& event) {
        switch (event.kind) {
            case WebSocketEvent::Kind::Open:
                return "open";
            // A reported ping arrives this way too, with its payload as the text.
            case WebSocketEvent::Kind::Message:
                return event.text;
            case WebSocketEvent::Kind::Error:
                return "error";
            case WebSocketEvent::Kind::Close:
                break;
        }
        // Only Close gets here; code 1001 becomes "close 1001".
        return "close " + std::to_string(event.code);
    }

    // Must stay declared above `socket`: members are initialised in this order, and the socket's
    // handler copies this pointer during construction.
    std::shared_ptr<Journal> mJournal = std::make_shared<Journal>();

public:
    /// The events so far, without waiting.
    std::vector<std::string> Seen() const {
        const std::scoped_lock lock(mJournal->mutex);
        return mJournal->lines;
    }

    // Public so that a test can send, close, or release the socket while the journal lives on.
    std::unique_ptr<WebSocket> socket;
};

/// Puts the engine on a clock that moves only when told to, while it lives.
struct SteppedTime {
    SteppedTime() { Time::SetClock(&clock); }
    SteppedTime(const SteppedTime&) = delete;
    SteppedTime& operator=(const SteppedTime&) = delete;
    ~SteppedTime() { Time::SetClock(nullptr); }

    SteppedClock clock;
};

/// Waits on the real clock, but for less than `seconds`, for the socket's thread to make `condition` true.
bool Within(double seconds, const std::function<bool()>& condition) {
    // The steady clock does not follow Time::SetClock, so this measures real time even while the
    // engine's clock is stepped.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the time, so one that already holds succeeds without any
    // sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// Takes one WebSocket handshake and then answers nothing, so that a close is never completed.
class DeafServer {
public:
    DeafServer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes any address.
        bind(mListener, reinterpret_cast<sockaddr*>(&address), length);
        listen(mListener, 1);
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
        mPort = ntohs(address.sin_port);
        // Started last, once the socket listens and the port is known, because the thread uses
        // these members straight away.
        mThread = std::thread([this] { Serve(); });
    }
    // The thread keeps a pointer to this object, so it must be neither copied nor moved.
    DeafServer(const DeafServer&) = delete;
    DeafServer& operator=(const DeafServer&) = delete;
    ~DeafServer() {
        // Shutting the sockets down wakes a thread blocked in accept or recv, so that join can
        // return. If no client came, the second call gets -1 and merely fails. The descriptors are
        // closed after the join, so the thread cannot be left using a number that has been given
        // to something else.
        shutdown(mListener, SHUT_RDWR);
        shutdown(mClient, SHUT_RDWR);
        mThread.join();
        if (mClient >= 0) {
            close(mClient);
        }
        close(mListener);
    }

    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(mPort) + "/"; }
    /// Bytes that came after the handshake, such as a close frame.
    std::size_t Received() const { return mReceived; }

private:
    // Computes the answer that proves the handshake was understood: the client's key joined to the
    // protocol's fixed text, hashed with SHA-1 and written in Base64. A client that checks it
    // would not open on a wrong value.
    static std::string AcceptKey(const std::string& request) {
        const std::string name = "Sec-WebSocket-Key: ";
        // Relies on the header being present and spelt in exactly this case.
        const std::size_t start = request.find(name) + name.size();
        const std::string key = request.substr(start, request.find("\r\n", start) - start);
        const std::string joined = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int length = 0;
        EVP_Digest(joined.data(), joined.size(), digest.data(), &length, EVP_sha1(), nullptr);
        // Base64 turns 3 bytes into 4 characters and EVP_EncodeBlock adds a zero byte: the 20
        // bytes of SHA-1 become 28 characters plus one. The returned size leaves out that zero.
        std::array<unsigned char, 2 * EVP_MAX_MD_SIZE> text{};
        const int size = EVP_EncodeBlock(text.data(), digest.data(), static_cast<int>(length));
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): Base64 is ASCII.
        return {reinterpret_cast<const char*>(text.data()), static_cast<std::size_t>(size)};
    }

    void Serve() {
        mClient = accept(mListener, nullptr, nullptr);
        // The destructor's shutdown ends up here when no client ever connected.
        if (mClient < 0) {
            return;
        }
        std::string request;
        // Read byte by byte so that nothing beyond the blank line is taken; whatever follows must
        // be counted below.
        for (char c = 0; request.find("\r\n\r\n") == std::string::npos && recv(mClient, &c, 1, 0) == 1;) {
            request += c;
        }
        const std::string reply =
            "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Accept: " +
            AcceptKey(request) + "\r\n\r\n";
        send(mClient, reply.data(), reply.size(), MSG_NOSIGNAL);
        // Counts and discards without answering, until the client hangs up or the destructor shuts
        // the socket down.
        for (char c = 0; recv(mClient, &c, 1, 0) == 1;) {
            ++mReceived;
        }
    }

    int mListener = socket(AF_INET, SOCK_STREAM, 0);
    // Written by the serving thread and read by the destructor, hence atomic; -1 means no client
    // yet.
    std::atomic<int> mClient = -1;
    int mPort = 0;
    std::atomic<std::size_t> mReceived = 0;
    std::thread mThread;
};

// Each limit is reached on the engine's clock in less than half of it on the real one.
TEST(WebSocket, GivesUpAnAttemptAndACloseAtTheirLimitsOnTheEnginesClock) {
    SteppedTime time;
    LoopbackServer server;
    server.Serve("/", {.delivery = LoopbackServer::Reply::Delivery::Never});
    Client first({.url = server.SocketUrl()});
    // The attempt must be under way before the clock moves, or its limit could be counted from a
    // later moment.
    ASSERT_TRUE(Eventually([&] { return server.Requests().size() == 1; }));
    time.clock.Advance(1);
    Client second({.url = server.SocketUrl()});
    ASSERT_TRUE(Eventually([&] { return server.Requests().size() == 2; }));
    // The first attempt began at 0 and the second at 1, so this step puts the first exactly on its
    // limit and leaves the second one second short.
    time.clock.Advance(WebSocket::kConnectSeconds - 1);
    EXPECT_TRUE(Within(WebSocket::kConnectSeconds / 2, [&] { return !first.Seen().empty(); }));
    EXPECT_THAT(first.Seen(), ElementsAre("close 1006"));
    EXPECT_THAT(second.Seen(), testing::IsEmpty()) << "a second short of its limit";
    time.clock.Advance(1);
    EXPECT_TRUE(Within(WebSocket::kConnectSeconds / 2, [&] { return !second.Seen().empty(); }));

    DeafServer deaf;
    Client closing({.url = deaf.Url()});
    ASSERT_THAT(closing.Events(1), ElementsAre("open"));
    closing.socket->Close(CloseCode::kGoingAway);
    // Moving the clock before the close is under way could start its limit after the step, and the
    // wait below would then fail.
    ASSERT_TRUE(Eventually([&] { return deaf.Received() > 0; })) << "the close frame went out";
    time.clock.Advance(WebSocket::kCloseSeconds);
    EXPECT_TRUE(Within(WebSocket::kCloseSeconds / 2, [&] { return closing.Seen().size() == 2; }));
    // The code is the one the client closed with, although the server never confirmed it.
    EXPECT_THAT(closing.Seen(), ElementsAre("open", "close 1001"));
}

TEST(WebSocket, CarriesCookiesTextsAndPings) {
    LoopbackServer server;
    Client client(
        {.url = server.SocketUrl("/t?id=1"), .cookies = {{"a", "1"}, {"b", "2"}}, .reportPings = true});
    client.Events(1);
    EXPECT_EQ(client.socket->GetState(), WebSocket::State::Open);
    EXPECT_EQ(server.Sockets().at(0).handshake.target, "/t?id=1");
    EXPECT_EQ(server.Sockets().at(0).handshake.Header("Cookie"), "a=1; b=2");

    server.Send(0, "one");
    // Sent between two texts to show that pings keep their place in the order of events.
    server.Ping(0, "ping");
    server.Send(0, "two");
    EXPECT_THAT(client.Events(4), ElementsAre("open", "one", "ping", "two"));
}

TEST(WebSocket, DeliversWhatWasSentBeforeItWasReleased) {
    LoopbackServer server;
    Client client({.url = server.SocketUrl()});
    client.Events(1);
    const std::string large(1 << 20, 'x');
    client.socket->Send(large, nullptr);
    client.socket->Send("leave", nullptr);
    client.socket->Close(CloseCode::kGoingAway);
    // The state changes within Close itself, before the queued texts and the close handshake are
    // known to be through.
    EXPECT_NE(client.socket->GetState(), WebSocket::State::Open);
    std::atomic<bool> refused = false;
    // Turned down because Close came first; the callback hears false, and the server must not
    // receive the text.
    client.socket->Send("too late", [&](bool sent) { refused = !sent; });
    // Releasing the socket right after closing must not cut off the megabyte still on its way. The
    // close event can be read afterwards because the journal outlives the socket.
    client.socket.reset();

    EXPECT_THAT(client.Events(2), ElementsAre("open", "close 1001"));
    ASSERT_TRUE(Eventually([&] { return !server.Sockets().at(0).open; }));
    // Compared inside EXPECT_TRUE, which does not print the values, so a mismatch does not fill
    // the log with a megabyte of text.
    EXPECT_TRUE(server.Sockets().at(0).received == (std::vector<std::string>{large, "leave"}));
    EXPECT_EQ(server.Sockets().at(0).closeCode, 1001);
    EXPECT_TRUE(refused);
}

TEST(WebSocket, ReportsHowTheServerClosed) {
    LoopbackServer server;
    const auto closedBy = [&](const std::function<void(std::size_t)>& close) {
        Client client({.url = server.SocketUrl()});
        client.Events(1);
        // Each call adds a connection to the same server, so the newest is the last: 0, 1, then 2.
        close(server.Sockets().size() - 1);
        return client.Events(2).back();
    };
    EXPECT_EQ(closedBy([&](std::size_t socket) { server.Close(socket, 4000); }), "close 4000");
    // A close frame without a code is reported as 1005, and a connection lost without any close
    // frame as 1006. Neither code is ever sent; the client's side supplies them.
    EXPECT_EQ(closedBy([&](std::size_t socket) { server.Close(socket, std::nullopt); }), "close 1005");
    EXPECT_EQ(closedBy([&](std::size_t socket) { server.Drop(socket); }), "close 1006");
}

TEST(WebSocket, AMessageLongerThanAllowedEndsTheConnectionAsLost) {
    LoopbackServer server;
    Client client({.url = server.SocketUrl(), .longestMessage = 1000});
    client.Events(1);
    // The limit is inclusive: 1000 bytes arrive whole, while 1001 end the connection, so "after"
    // is never delivered.
    server.Send(0, std::string(1000, 'x'));
    server.Send(0, std::string(1001, 'y'));
    server.Send(0, "after");
    const auto events = client.Events(3);
    // Stops the test here if events are missing, since the lines below index into them.
    ASSERT_EQ(events.size(), 3U);
    EXPECT_EQ(events[1], std::string(1000, 'x'));
    EXPECT_EQ(events[2], "close 1006");
    EXPECT_TRUE(Eventually([&] { return !server.Sockets().at(0).open; }));
}

TEST(WebSocket, OnlyAFailureThatWouldRepeatIsAnError) {
    LoopbackServer server;
    server.Serve("/busy", {.status = 503});
    server.Serve("/forbidden", {.status = 401});
    // A refused connection or a 503 may work on another try, so there is just a close. A 401 would
    // come back the same, so an error precedes the close.
    EXPECT_THAT(Client({.url = LoopbackServer::DeadUrl("ws")}).Events(1), ElementsAre("close 1006"));
    EXPECT_THAT(Client({.url = server.SocketUrl("/busy")}).Events(1), ElementsAre("close 1006"));
    EXPECT_THAT(Client({.url = server.SocketUrl("/forbidden")}).Events(2),
                ElementsAre("error", "close 1006"));

    // Mistakes in the options are thrown to the caller during Connect and do not become events:
    // here a wrong scheme, then a line break inside a cookie.
    EXPECT_THROW(Client({.url = server.Url()}), std::invalid_argument);
    EXPECT_THROW(Client({.url = server.SocketUrl(), .cookies = {{"a", "1\r\nX: 1"}}}), std::invalid_argument);
}

TEST(WebSocket, CanBeClosedWhileTheServerKeepsItWaiting) {
    LoopbackServer server;
    server.Serve("/", {.delivery = LoopbackServer::Reply::Delivery::Never});
    Client client({.url = server.SocketUrl()});
    ASSERT_TRUE(Eventually([&] { return !server.Requests().empty(); }));
    client.socket->Close(CloseCode::kGoingAway);
    // The connection never opened, so there is no "open", and the code is the caller's own and not
    // 1006.
    EXPECT_THAT(client.Events(1), ElementsAre("close 1001"));
}

TEST(WebSocket, VerifiesChainAndHostName) {
    LoopbackServer trusted(LoopbackServer::Security::SelfSigned);
    LoopbackServer stranger(LoopbackServer::Security::SelfSigned);
    trusted.TrustCertificate();
    std::string byAddress = trusted.SocketUrl();
    byAddress.replace(byAddress.find("localhost"), 9, "127.0.0.1");

    // A certificate that fails the check would fail again, so it counts as an error, whether the
    // chain is unknown or the name does not match.
    EXPECT_THAT(Client({.url = stranger.SocketUrl()}).Events(2), ElementsAre("error", "close 1006"));
    EXPECT_THAT(Client({.url = byAddress}).Events(2), ElementsAre("error", "close 1006"));
    // The same server reached by its proper name works, which shows that the refusal above came
    // from the name alone.
    Client client({.url = trusted.SocketUrl()});
    client.Events(1);
    trusted.Send(0, "safe");
    trusted.Close(0, CloseCode::kNormal);
    EXPECT_THAT(client.Events(3), ElementsAre("open", "safe", "close 1000"));
}

TEST(WebSocket, TrustsWhatRequestsTrust) {
    LoopbackServer server(LoopbackServer::Security::SelfSigned);
    server.TrustCertificate(LoopbackServer::TrustBy::Folder);
    server.Serve("/", {.body = "safe"});
    Client client({.url = server.SocketUrl("/socket")});
    // The socket connects before this test makes any request, so it has to find the trusted folder
    // without one.
    EXPECT_THAT(client.Events(1), ElementsAre("open"));
    // Kept in a variable so that its error can still be printed if the body is wrong.
    HttpRequest request("GET", server.Url());
    EXPECT_EQ(request.SendAndWait().body, "safe") << request.Response().error;
}

}  // namespace
}  // namespace engine
