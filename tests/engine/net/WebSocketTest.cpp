#include "engine/net/WebSocket.h"

#include <gmock/gmock.h>

#include <atomic>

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
    explicit Client(const WebSocketOptions& options)
        : socket(WebSocket::Connect(options, [journal = mJournal](const WebSocketEvent& event) {
              const std::scoped_lock lock(journal->mutex);
              journal->lines.push_back(Describe(event));
          })) {}

    /// The events, once there are at least `count`.
    std::vector<std::string> Events(std::size_t count) {
        std::vector<std::string> lines;
        EXPECT_TRUE(Eventually([&] {
            const std::scoped_lock lock(mJournal->mutex);
            lines = mJournal->lines;
            return lines.size() >= count;
        }));
        return lines;
    }

private:
    struct Journal {
        std::mutex mutex;
        std::vector<std::string> lines;
    };

    static std::string Describe(const WebSocketEvent& event) {
        switch (event.kind) {
            case WebSocketEvent::Kind::Open:
                return "open";
            case WebSocketEvent::Kind::Message:
                return event.text;
            case WebSocketEvent::Kind::Error:
                return "error";
            case WebSocketEvent::Kind::Close:
                break;
        }
        return "close " + std::to_string(event.code);
    }

    std::shared_ptr<Journal> mJournal = std::make_shared<Journal>();

public:
    std::unique_ptr<WebSocket> socket;
};

TEST(WebSocket, CarriesCookiesTextsAndPings) {
    LoopbackServer server;
    Client client(
        {.url = server.SocketUrl("/t?id=1"), .cookies = {{"a", "1"}, {"b", "2"}}, .reportPings = true});
    client.Events(1);
    EXPECT_EQ(client.socket->GetState(), WebSocket::State::Open);
    EXPECT_EQ(server.Sockets().at(0).handshake.target, "/t?id=1");
    EXPECT_EQ(server.Sockets().at(0).handshake.Header("Cookie"), "a=1; b=2");

    server.Send(0, "one");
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
    EXPECT_NE(client.socket->GetState(), WebSocket::State::Open);
    std::atomic<bool> refused = false;
    client.socket->Send("too late", [&](bool sent) { refused = !sent; });
    client.socket.reset();

    EXPECT_THAT(client.Events(2), ElementsAre("open", "close 1001"));
    ASSERT_TRUE(Eventually([&] { return !server.Sockets().at(0).open; }));
    EXPECT_TRUE(server.Sockets().at(0).received == (std::vector<std::string>{large, "leave"}));
    EXPECT_EQ(server.Sockets().at(0).closeCode, 1001);
    EXPECT_TRUE(refused);
}

TEST(WebSocket, ReportsHowTheServerClosed) {
    LoopbackServer server;
    const auto closedBy = [&](const std::function<void(std::size_t)>& close) {
        Client client({.url = server.SocketUrl()});
        client.Events(1);
        close(server.Sockets().size() - 1);
        return client.Events(2).back();
    };
    EXPECT_EQ(closedBy([&](std::size_t socket) { server.Close(socket, 4000); }), "close 4000");
    EXPECT_EQ(closedBy([&](std::size_t socket) { server.Close(socket, std::nullopt); }), "close 1005");
    EXPECT_EQ(closedBy([&](std::size_t socket) { server.Drop(socket); }), "close 1006");
}

TEST(WebSocket, AMessageLongerThanAllowedEndsTheConnectionAsLost) {
    LoopbackServer server;
    Client client({.url = server.SocketUrl(), .longestMessage = 1000});
    client.Events(1);
    server.Send(0, std::string(1000, 'x'));
    server.Send(0, std::string(1001, 'y'));
    server.Send(0, "after");
    const auto events = client.Events(3);
    ASSERT_EQ(events.size(), 3U);
    EXPECT_EQ(events[1], std::string(1000, 'x'));
    EXPECT_EQ(events[2], "close 1006");
    EXPECT_TRUE(Eventually([&] { return !server.Sockets().at(0).open; }));
}

TEST(WebSocket, OnlyAFailureThatWouldRepeatIsAnError) {
    LoopbackServer server;
    server.Serve("/busy", {.status = 503});
    server.Serve("/forbidden", {.status = 401});
    EXPECT_THAT(Client({.url = LoopbackServer::DeadUrl("ws")}).Events(1), ElementsAre("close 1006"));
    EXPECT_THAT(Client({.url = server.SocketUrl("/busy")}).Events(1), ElementsAre("close 1006"));
    EXPECT_THAT(Client({.url = server.SocketUrl("/forbidden")}).Events(2),
                ElementsAre("error", "close 1006"));

    EXPECT_THROW(Client({.url = server.Url()}), std::invalid_argument);
    EXPECT_THROW(Client({.url = server.SocketUrl(), .cookies = {{"a", "1\r\nX: 1"}}}), std::invalid_argument);
}

TEST(WebSocket, CanBeClosedWhileTheServerKeepsItWaiting) {
    LoopbackServer server;
    server.Serve("/", {.delivery = LoopbackServer::Reply::Delivery::Never});
    Client client({.url = server.SocketUrl()});
    ASSERT_TRUE(Eventually([&] { return !server.Requests().empty(); }));
    client.socket->Close(CloseCode::kGoingAway);
    EXPECT_THAT(client.Events(1), ElementsAre("close 1001"));
}

TEST(WebSocket, VerifiesChainAndHostName) {
    LoopbackServer trusted(LoopbackServer::Security::SelfSigned);
    LoopbackServer stranger(LoopbackServer::Security::SelfSigned);
    trusted.TrustCertificate();
    std::string byAddress = trusted.SocketUrl();
    byAddress.replace(byAddress.find("localhost"), 9, "127.0.0.1");

    EXPECT_THAT(Client({.url = stranger.SocketUrl()}).Events(2), ElementsAre("error", "close 1006"));
    EXPECT_THAT(Client({.url = byAddress}).Events(2), ElementsAre("error", "close 1006"));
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
    EXPECT_THAT(client.Events(1), ElementsAre("open"));
    HttpRequest request("GET", server.Url());
    EXPECT_EQ(request.SendAndWait().body, "safe") << request.Response().error;
}

}  // namespace
}  // namespace engine
