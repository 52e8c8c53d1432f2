/*
 * Drives the server over real sockets with a small blocking client, covering a match with a
 * rejoin, refused clients, and plain HTTP requests. The client reads messages strictly in the
 * order they arrive, so a test has to consume each one before it can check a later one. The server
 * answers while the test's thread is blocked in a read, so state shared with its callbacks is
 * atomic or reached through With.
 */
#include "standin/server/NetworkServer.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "standin/server/Server.h"

namespace standin {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// A blocking client that speaks just enough HTTP and WebSocket, and shares no library with the server.
class PlainClient {
public:
    explicit PlainClient(std::uint16_t port) : mSocket(socket(AF_INET, SOCK_STREAM, 0)) {
        const timeval patience{.tv_sec = 30};
        // A read gives up after 30 seconds, so a message that does not come fails the test instead
        // of hanging it.
        setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(connect(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~PlainClient() { close(mSocket); }

    /// The whole response.
    std::string Http(const std::string& request, const std::string& body = "") {
        Write(fmt::format("{} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", request, body.size(), body));
        // Asks for far more than a response holds, so the read returns when the server closes the
        // connection.
        return Read(1 << 20);
    }

    /// The head of the response.
    std::string Upgrade(const std::string& query, const std::string& cookie) {
        Write("GET /?&" + query + " HTTP/1.1\r\nHost: test\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n" +
              "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nCookie: " +
              cookie + "\r\n\r\n");
        std::string head;
        // Reads one byte at a time because the first message may follow the head at once; a larger
        // read would swallow its start and Receive would lose its place.
        for (std::string next; !head.ends_with("\r\n\r\n") && !(next = Read(1)).empty();) {
            head += next;
        }
        return head;
    }

    void Send(const std::string& text) {
        const std::size_t size = text.size();
        // The top bit marks a masked frame. Below 126 the length shares that byte, so 11 bytes
        // give 0x8B; otherwise 0xFE announces two length bytes, high one first, so 60000 becomes
        // 0xEA 0x60.
        const std::string length = size < 126 ? std::string{static_cast<char>(0x80 | size)}
                                              : std::string{'\xFE', char(size >> 8), char(size & 0xFF)};
        // WebSocket requires clients to mask their frames. A mask of zeros meets that and leaves
        // the text as it is, since XOR with zero changes nothing.
        const std::string maskOfZeros(4, '\0');
        Write("\x81" + length + maskOfZeros + text);
    }

    /// The next text message; empty once the connection has ended.
    std::string Receive() {
        const std::string head = Read(2);
        // 0x81 is a complete text frame. Any other kind, such as a close frame, counts as the end,
        // and so does a read that comes back short.
        if (head.size() < 2 || head[0] != '\x81') {
            return "";
        }
        std::size_t size = static_cast<unsigned char>(head[1]);
        if (size == 126) {
            const std::string wide = Read(2);
            // The casts keep bytes above 127 from turning negative. A length of 300 arrives as 1
            // and 44, which is 256 + 44.
            size = static_cast<unsigned char>(wide.at(0)) * 256U + static_cast<unsigned char>(wide.at(1));
        }
        return Read(size);
    }

    // Takes exactly one message and checks its beginning, so the type and the success flag must
    // come first in the JSON.
    std::string Expect(int type) {
        std::string text = Receive();
        EXPECT_THAT(text, StartsWith(fmt::format(R"({{"type":{},"success":true)", type)));
        return text;
    }

private:
    // Without MSG_NOSIGNAL, writing to a connection that the server has closed would raise SIGPIPE
    // and end the test process.
    void Write(const std::string& bytes) const { send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    std::string Read(std::size_t size) const {
        std::string bytes(size, '\0');
        // Waits for the full size; fewer bytes mean that the connection ended or the time ran out.
        // A failure returns -1, which becomes an empty string.
        const ssize_t received = recv(mSocket, bytes.data(), size, MSG_WAITALL);
        bytes.resize(static_cast<std::size_t>(std::max<ssize_t>(received, 0)));
        return bytes;
    }

    int mSocket;
};

TEST(NetworkServer, AClientPlaysDropsAndRejoins) {
    std::atomic<double> now = 1000;
    NetworkServer server({.fillTime = 0, .firstSeat = 1}, {.clock = [&] { return now.load(); }});
    PlainClient client(server.Port());
    ASSERT_THAT(client.Upgrade("template_id=2&lat=1.5", "theme=dark; session=7"), HasSubstr(" 101 "));
    client.Expect(1001);
    client.Expect(1700);
    client.Send(R"({"type":20})");
    client.Expect(21);
    client.Expect(101);
    now = 1007;
    client.Expect(1400);
    // The dice must be loaded before the roll, so that the 4 and the move from cell 1 to cell 5
    // are known in advance.
    server.With([](Server& tables) { tables.TableOf(7)->LoadDice({4}); });
    client.Send(R"({"type":70})");
    client.Expect(71);
    EXPECT_THAT(client.Expect(2100), HasSubstr(R"("diceValue":4)"));
    client.Send(R"({"type":30,"playerId":7,"data":{"move":{"diceValue":4,)"
                R"("ruraMenPositions":{"id":2,"fromPosition":1,"toPosition":5}}}})");
    client.Expect(31);
    client.Expect(1100);
    client.Expect(1400);

    server.With([](Server& tables) { tables.Drop(7); });
    EXPECT_EQ(client.Receive(), "");
    PlainClient again(server.Port());
    // The 1001 in the query is the table to return to, while the 1001 expected next is a message
    // type. The state that follows must still have token 2 on cell 5.
    again.Upgrade("template_id=2&table_id=1001", "session=7");
    again.Expect(1001);
    EXPECT_THAT(again.Expect(41), HasSubstr(R"({"id":2,"currentPosition":5,)"));
}

TEST(NetworkServer, RefusesBadClientsAndGoesOn) {
    NetworkServer server({.fillTime = 1000}, {.clock = [] { return 0.0; }});
    // The first two cookies only resemble a valid session, by a longer name and by a trailing
    // letter. The third is valid but asks for a template that is refused.
    for (const auto& [query, cookie] : {std::pair{"template_id=2", "mysession=7"},
                                        {"template_id=2", "session=7x"},
                                        {"template_id=5", "session=7"}}) {
        EXPECT_THAT(PlainClient(server.Port()).Upgrade(query, cookie), HasSubstr(" 403 ")) << cookie;
    }
    PlainClient client(server.Port());
    client.Upgrade("template_id=4", "session=7");
    client.Expect(1001);
    client.Send("]");
    EXPECT_THAT(client.Receive(), HasSubstr("E001"));
    client.Send(R"({"type":1})");
    client.Expect(1);
    // Unlike the malformed text above, which gets an error and leaves the connection open, a
    // message of this size ends the connection.
    client.Send(std::string(60000, ' '));
    EXPECT_EQ(client.Receive(), "");

    EXPECT_THAT(PlainClient(server.Port()).Http("GET /ping"), EndsWith("\r\n\r\ntrue"));
    EXPECT_THROW(NetworkServer({}, {.port = server.Port()}), std::runtime_error);
}

TEST(NetworkServer, ServesAvatarsAndSettingsAndTakesLogs) {
    // Declared before the server so that it outlives the callback that writes to it.
    std::string uploaded;
    NetworkServer server({}, {.onLogUpload = [&](const std::string& body) { uploaded = body; }});
    EXPECT_THAT(PlainClient(server.Port()).Http("GET /avatars/1.png"), HasSubstr("\x89PNG"));
    const std::string settings = PlainClient(server.Port()).Http("GET /settings");
    EXPECT_THAT(settings, HasSubstr("application/json"));
    EXPECT_EQ(
        nlohmann::json::parse(settings.substr(settings.find("\r\n\r\n") + 4)).at("NetConnectCheckFrequency"),
        5);
    // The path would lead to an existing picture if it were resolved, but it must be refused as
    // written.
    EXPECT_THAT(PlainClient(server.Port()).Http("GET /avatars/../avatars/1.png"), HasSubstr(" 404 "));
    EXPECT_THAT(PlainClient(server.Port()).Http("POST /UploadDeviceLogsMP", "a log"),
                EndsWith(R"({"success":true})"));
    server.With([&](Server&) { EXPECT_EQ(uploaded, "a log"); });
}

}  // namespace
}  // namespace standin
