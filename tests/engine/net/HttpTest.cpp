/*
 * Checks URL parsing, form encoding and the HTTP client by sending real requests to small servers
 * on the loopback interface and to local files. A test sets up canned replies, sends a request,
 * then compares both ends: the response the client reports and the request the server recorded.
 * Tests of deadlines install a stepped clock before they create anything else, so that long limits
 * pass at once. Where work goes on in another thread, a test first waits for a sign of progress
 * and then moves the clock or reads the result. The cookie cache, the engine's clock and the
 * trusted certificates are shared beyond a single request.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/Time.h"
#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "support/LoopbackServer.h"
#include "support/StallServer.h"
#include "support/TrickleServer.h"

namespace engine {
namespace {

using support::Eventually;
using support::LoopbackServer;
using support::TrickleServer;
using testing::HasSubstr;
using Delivery = LoopbackServer::Reply::Delivery;

// Constant-initialised, so destroyed after OpenSSL's exit handler, whoever started OpenSSL.
std::optional<HttpRequest> gInFlight;

/// A request in static storage, in its TLS handshake with a server that never answers, as the process exits:
/// it holds the worker, and libcurl's connection with it, past the static worker itself.
[[noreturn]] void ExitWithASecureRequestInFlight() {
    // std::exit destroys static objects but skips automatic ones, so the server is static to have
    // its destructor run at exit too.
    static support::StallServer server;
    gInFlight.emplace("GET", server.Url());
    gInFlight->Send();
    // The exit must come while the connection exists. Code 3 tells a connection that never came
    // from a clean exit.
    const bool connected = Eventually([&] { return server.HasConnection(); });
    std::exit(connected ? 0 : 3);
}

// Returns by value, because the temporary request is destroyed when the statement ends.
HttpResponse Get(const std::string& url) {
    return HttpRequest("GET", url).SendAndWait();
}

/// Puts the engine on a clock that moves only when told to, while it lives.
struct SteppedTime {
    SteppedTime() { Time::SetClock(&clock); }
    // The engine is given the address of this object's own clock, and a copy's destructor would
    // take that clock away while the first object still lives.
    SteppedTime(const SteppedTime&) = delete;
    SteppedTime& operator=(const SteppedTime&) = delete;
    ~SteppedTime() { Time::SetClock(nullptr); }

    SteppedClock clock;
};

TEST(Url, TakesAddressesApart) {
    // Upper-case scheme, user info, a bracketed IPv6 host, raw spaces and a fragment in one
    // address. The host loses its brackets and the origin puts them back; the spaces become %20,
    // and neither the user info nor the fragment reaches origin or target.
    const auto url = Url::Parse("WSS://user:secret@[::1]:8443/a b?token=x y#fragment");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->host, "::1");
    EXPECT_EQ(url->target, "/a%20b?token=x%20y");
    EXPECT_EQ(url->Origin(), "wss://[::1]:8443");
    // A query straight after the host still needs a path, so the target gains a slash.
    EXPECT_EQ(Url::Parse("ws://table.test?id=1")->target, "/?id=1");
    EXPECT_EQ(Url::Parse("wss://table.test")->port, 443);
    // In order: empty, no scheme, a scheme that is not supported, a port above 65535, and a line
    // break that would otherwise add a header to the request.
    for (const char* bad :
         {"", "table.test/x", "ftp://table.test", "ws://table.test:99999", "ws://a/\r\nX: 1"}) {
        EXPECT_FALSE(Url::Parse(bad)) << bad;
    }
}

TEST(Url, EscapesAndUnescapes) {
    // The rupee sign is three bytes in UTF-8, E2 82 B9, and each is escaped by itself, while the
    // tilde stays as it is.
    EXPECT_EQ(Url::Escape("a b&c=₹~"), "a%20b%26c%3D%E2%82%B9~");
    // A plus turns into a space. Escapes that are malformed (%zz) or cut short (%4) are kept as
    // plain text instead of failing.
    EXPECT_EQ(Url::Unescape("a+b%26%E2%82%B9%zz%4"), "a b&₹%zz%4");
}

TEST(HttpRequest, SendsAnyMethodWithItsHeadersAndBytes) {
    LoopbackServer server;
    server.Serve("/echo", {.status = 201, .body = "made", .headers = {{"X-Tag", "a"}, {"x-tag", "b"}}});
    // The length is given because the constructor that takes just a C string would stop at the
    // zero byte and leave "a".
    const std::string bytes("a\0b", 3);
    for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
        HttpRequest request(method, server.Url("/echo?q=a b"));
        // Header names are compared without regard to case, so the second call replaces "old"
        // instead of adding another header. The body goes out with GET and DELETE as well.
        request.SetHeader("Content-Type", "old").SetHeader("content-type", "new").SetBody(bytes);
        const HttpResponse& response = request.SendAndWait();

        EXPECT_TRUE(response.Succeeded());
        EXPECT_EQ(response.status, 201);
        EXPECT_EQ(response.body, "made");
        // The server sent this header twice, in different case; the values are joined by a comma
        // in the order they came.
        EXPECT_EQ(response.Header("X-TAG"), "a,b");
        EXPECT_EQ(request.DownloadedBytes(), 4U);
        const auto seen = server.Requests().back();
        EXPECT_EQ(seen.method, method);
        EXPECT_EQ(seen.target, "/echo?q=a%20b");
        EXPECT_EQ(seen.Header("Content-Type"), "new");
        EXPECT_EQ(seen.body, bytes);
    }
    // Thrown by SetHeader itself, before anything is sent: the line break would start a header of
    // its own.
    EXPECT_THROW(HttpRequest("GET", server.Url()).SetHeader("a", "b\r\nX: 1"), std::invalid_argument);
}

TEST(HttpRequest, FormBecomesMultipartWithItsFirstFile) {
    HttpForm form;
    // With fields alone the form is URL-encoded: a space becomes %20, not a plus, and the empty
    // value keeps its equals sign.
    form.AddField("a b", "1&2").AddField("c", "");
    EXPECT_EQ(form.ContentType(), "application/x-www-form-urlencoded");
    EXPECT_EQ(form.Body(), "a%20b=1%262&c=");

    LoopbackServer server;
    form.AddFile("file", "log text", "my\"log.txt", "text/plain");
    HttpRequest("POST", server.Url()).SetForm(form).SendAndWait();
    const auto seen = server.Requests().at(0);
    const std::string type = seen.Header("Content-Type");
    ASSERT_THAT(type, testing::StartsWith("multipart/form-data; boundary="));
    // Part lines are the announced boundary with two dashes in front: boundary=abc gives --abc,
    // and the last one is --abc--. The first equals sign in the header is the one after
    // "boundary".
    const std::string line = "--" + type.substr(type.find('=') + 1);
    EXPECT_THAT(seen.body, testing::StartsWith(
                               line + "\r\nContent-Disposition: form-data; name=\"a b\"\r\n\r\n1&2\r\n"));
    // The quote in the file name is written as %22, since a bare one would end the quoted name
    // early.
    EXPECT_THAT(seen.body, testing::EndsWith("name=\"file\"; filename=\"my%22log.txt\"\r\n"
                                             "Content-Type: text/plain\r\n\r\nlog text\r\n" +
                                             line + "--\r\n"));
}

TEST(HttpRequest, TellsTheKindsOfErrorApart) {
    LoopbackServer server;
    server.Serve("/broken", {.status = 500, .body = "why"});
    // The reply claims gzip but its body cannot be unpacked, which counts as a data error and not
    // as a connection error.
    server.Serve("/garbled", {.body = "not gzip at all", .headers = {{"Content-Encoding", "gzip"}}});
    server.Serve("/dropped", {.delivery = Delivery::DropConnection});
    server.Serve("/silent", {.delivery = Delivery::Never});

    // An error status still delivers the body and status text; the error is the reply's whole
    // status line.
    const HttpResponse broken = Get(server.Url("/broken"));
    EXPECT_EQ(broken.result, HttpResult::ProtocolError);
    EXPECT_EQ(broken.error, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(broken.statusText, "Internal Server Error");
    EXPECT_EQ(broken.body, "why");
    EXPECT_EQ(Get(server.Url("/garbled")).result, HttpResult::DataProcessingError);

    // A dropped and a refused connection give the same result, so reachedServer is what tells them
    // apart.
    const HttpResponse dropped = Get(server.Url("/dropped"));
    EXPECT_EQ(dropped.result, HttpResult::ConnectionError);
    EXPECT_TRUE(dropped.reachedServer);
    const HttpResponse refused = Get(LoopbackServer::DeadUrl());
    EXPECT_EQ(refused.result, HttpResult::ConnectionError);
    EXPECT_FALSE(refused.reachedServer);
    // An empty address does not throw; it comes back as a failed response.
    EXPECT_EQ(Get("").result, HttpResult::ConnectionError);
    // No stepped clock is installed here, so these 50 ms pass in real time.
    EXPECT_EQ(
        HttpRequest("GET", server.Url("/silent")).SetDeadline({.totalSeconds = 0.05F}).SendAndWait().result,
        HttpResult::TimedOut);
}

/// What the client makes of a server that answers with these bytes and closes.
HttpResponse GetRaw(const std::string& reply) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port, which getsockname then reads back for the address
    // below.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes any address.
    bind(listener, reinterpret_cast<sockaddr*>(&address), length);
    // Listening starts before the client connects, so a connection made before the thread reaches
    // accept waits in the queue.
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
    std::thread server([&] {
        const int client = accept(listener, nullptr, nullptr);
        std::string request;
        // Reads up to the blank line that ends the request, or until the client hangs up. Closing
        // with unread input could reset the connection and lose the reply.
        for (char c = 0; request.find("\r\n\r\n") == std::string::npos && recv(client, &c, 1, 0) == 1;) {
            request += c;
        }
        // Without MSG_NOSIGNAL, a client that has already hung up would end the test process with
        // SIGPIPE.
        send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(client);
    });
    HttpResponse response = Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    // The thread uses the listener and the reply by reference, so it has to finish before this
    // function closes the one and returns.
    server.join();
    close(listener);
    return response;
}

TEST(HttpRequest, OnlyAWholeReplyWithAFinalGoodStatusIsASuccess) {
    // An informational status says that the reply is still to come, and one without a version says nothing.
    for (const std::string reply : {"HTTP/1.1 199 Odd\r\nX: y\r\n", "HTTP/1.1 101 Up\r\n",
                                    "HTTP/200 OK\r\nContent-Length: 6\r\n\r\nignore",
                                    "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n", "HTTP/1.1 200 OK\r\n"}) {
        // Apart from the reply without a version, these all stop before the blank line that ends
        // the headers, so even a 200 is incomplete when the connection closes.
        const HttpResponse response = GetRaw(reply);
        EXPECT_FALSE(response.Succeeded()) << reply;
        EXPECT_FALSE(response.error.empty()) << reply;
    }
    for (const std::string reply :
         {"HTTP/1.1 204 No Content\r\n\r\n", "HTTP/1.0 304 Not Modified\r\n\r\n",
          "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}) {
        // A 204 and a 304 have no body, so the blank line completes them. The 100 is passed over,
        // and the 200 after it decides.
        EXPECT_TRUE(GetRaw(reply).Succeeded()) << reply;
    }
}

TEST(HttpRequest, EndsAtItsDeadlineOnTheEnginesClock) {
    SteppedTime time;
    LoopbackServer server;
    server.Serve("/silent", {.delivery = Delivery::Never});
    // Each row holds a deadline, the second at which it must strike and the error it gives.
    // Whichever limit comes first wins: total 10 with stall 4 ends at 4 s as stalled, total 2 with
    // stall 4 ends at 2 s as timed out. The row without a deadline checks the default.
    const std::vector<std::tuple<std::optional<HttpDeadline>, double, std::string>> cases{
        {std::nullopt, 30, "Request timed out after 30 s"},
        {kDownloadDeadline, 30, "Request stalled: nothing moved for 30 s"},
        {HttpDeadline{.totalSeconds = 10, .stallSeconds = 4}, 4, "Request stalled: nothing moved for 4 s"},
        {HttpDeadline{.totalSeconds = 2, .stallSeconds = 4}, 2, "Request timed out after 2 s"},
    };
    for (const auto& [deadline, seconds, error] : cases) {
        HttpRequest request("GET", server.Url("/silent"));
        if (deadline) {
            request.SetDeadline(*deadline);
        }
        request.Send();
        // Stops 0.01 s short of the limit, then steps onto it. IsDone must turn true at once:
        // there is no wait here for the worker to notice.
        time.clock.Advance(seconds - 0.01);
        EXPECT_FALSE(request.IsDone()) << error;
        time.clock.Advance(0.01);
        ASSERT_TRUE(request.IsDone()) << error;
        EXPECT_EQ(request.Response().result, HttpResult::TimedOut);
        EXPECT_EQ(request.Response().error, error);
    }

    HttpRequest sent("POST", server.Url("/silent"));
    sent.SetBody("data").Send();
    // The clock may move only after the body has gone out, or reachedServer would depend on which
    // came first.
    ASSERT_TRUE(Eventually([&] { return sent.UploadProgress() == 1; }));
    EXPECT_FALSE(sent.IsDone());
    time.clock.Advance(kExchangeDeadline.totalSeconds);
    ASSERT_TRUE(sent.IsDone());
    EXPECT_TRUE(sent.Response().reachedServer) << "its body went out";

    HttpRequest endless("GET", server.Url("/silent"));
    // An empty deadline means no limit, so a million seconds change nothing.
    endless.SetDeadline({}).Send();
    time.clock.Advance(1e6);
    EXPECT_FALSE(endless.IsDone()) << "no limit";

    // A day: only the engine's clock can get there within the wait.
    constexpr float kDay = 86'400;
    std::atomic<bool> heard = false;
    // The temporary request is gone after this statement, so no owner is left to ask IsDone; the
    // callback has to come without one.
    HttpRequest("GET", server.Url("/silent"))
        .SetDeadline({.totalSeconds = kDay})
        .SendDetached([&](const auto& reply) { heard = reply.result == HttpResult::TimedOut; });
    time.clock.Advance(kDay);
    EXPECT_TRUE(Eventually([&] { return heard.load(); })) << "the worker holds a detached request to it";
}

TEST(HttpRequest, ABodyThatKeepsComingIsNotStalled) {
    SteppedTime time;
    TrickleServer server(5);
    HttpRequest request("GET", server.Url());
    request.SetDeadline(kDownloadDeadline).Send();
    for (std::uint64_t byte = 1; byte <= 3; ++byte) {
        server.Next();
        // The byte must be counted before the clock moves. Otherwise the stall would be measured
        // from the byte before, and 20 + 20 s would exceed the limit of 30.
        ASSERT_TRUE(Eventually([&] { return request.DownloadedBytes() == byte; }));
        EXPECT_FALSE(request.IsDone());
        time.clock.Advance(20);
        EXPECT_FALSE(request.IsDone()) << "byte " << byte;
    }
    // The clock stood at 60 s without a timeout, as each byte restarted the count. These 10 s
    // follow the 20 already passed since the third byte.
    time.clock.Advance(10);
    ASSERT_TRUE(request.IsDone()) << "30 s since the last byte";
    EXPECT_EQ(request.Response().error, "Request stalled: nothing moved for 30 s");
}

TEST(HttpRequest, ReadsLocalFilesButIsNeverRedirectedToOne) {
    // The space and the # must both be escaped in a file address; the process id keeps parallel
    // runs apart.
    const auto path = std::filesystem::temp_directory_path() / ("a file #" + std::to_string(getpid()));
    // The temporary stream closes at the end of the statement, so the content is on disk before it
    // is read.
    std::ofstream(path) << "content";
    LoopbackServer server;
    server.Serve("/sly", {.status = 302, .headers = {{"Location", Url::FromPath(path)}}});
    server.Serve("/moved", {.status = 302, .headers = {{"Location", "/here"}}});
    server.Serve("/here", {.body = "here"});

    const HttpResponse file = Get(Url::FromPath(path));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, "content");
    // The same file address that works when asked for directly is refused as the target of a
    // redirect.
    EXPECT_EQ(Get(server.Url("/sly")).result, HttpResult::ConnectionError);
    const HttpResponse moved = Get(server.Url("/moved"));
    EXPECT_EQ(moved.body, "here");
    // Headers of the redirect are dropped; the response describes the final reply alone.
    EXPECT_FALSE(moved.Header("Location"));

    std::filesystem::remove(path);
    EXPECT_EQ(Get(Url::FromPath(path)).status, 404);
}

TEST(HttpRequest, GivesUpOnAReplyThatNeverEnds) {
    // This device never reports an end, so the client must stop by itself, and it hands over no
    // partial body.
    const HttpResponse endless = Get("file:///dev/zero");
    EXPECT_EQ(endless.result, HttpResult::DataProcessingError);
    EXPECT_TRUE(endless.body.empty());
}

TEST(HttpRequest, KeepsCookiesUntilTheCacheIsCleared) {
    LoopbackServer server;
    server.Serve("/login", {.headers = {{"Set-Cookie", "session=7"}}});
    // Each Get uses a new request, so the cookie can reach the second one only through the shared
    // cache. The server's records are login at 0, with the cookie at 1, after clearing at 2.
    Get(server.Url("/login"));
    Get(server.Url());
    HttpRequest::ClearCookieCache();
    Get(server.Url());
    EXPECT_EQ(server.Requests().at(1).Header("Cookie"), "session=7");
    EXPECT_EQ(server.Requests().at(2).Header("Cookie"), "");
}

TEST(HttpRequest, AStalledRequestHoldsUpNeitherItsOwnerNorOthers) {
    LoopbackServer server;
    server.Serve("/silent", {.delivery = Delivery::Never});
    HttpRequest stalled("GET", server.Url("/silent"));
    stalled.Send();

    std::atomic<int> status = 0;
    // Nothing is served at this path, so a 404 proves that a full exchange took place while the
    // other request hung.
    HttpRequest("GET", server.Url("/missing")).SendDetached([&](const auto& reply) {
        status = reply.status;
    });
    EXPECT_TRUE(Eventually([&] { return status == 404; }));
    EXPECT_FALSE(stalled.IsDone());
    EXPECT_EQ(stalled.Response().result, HttpResult::InProgress);
}

TEST(HttpRequest, VerifiesChainAndHostName) {
    LoopbackServer trusted(LoopbackServer::Security::SelfSigned);
    LoopbackServer stranger(LoopbackServer::Security::SelfSigned);
    trusted.TrustCertificate();
    trusted.Serve("/", {.body = "safe"});

    EXPECT_EQ(Get(trusted.Url()).body, "safe");
    EXPECT_THAT(Get(stranger.Url()).error, HasSubstr("certificate"));
    std::string byAddress = trusted.Url();
    // The address leads to the same trusted server, but the certificate does not name it. The 9 is
    // the length of "localhost".
    byAddress.replace(byAddress.find("localhost"), 9, "127.0.0.1");
    EXPECT_THAT(Get(byAddress).error, HasSubstr("host name"));
}

TEST(HttpWorker, StopsBeforeOpenSslCleansUpAtExit) {
    // The exit runs in a child process. A crash during its cleanup ends it by a signal, which does
    // not count as exiting with code 0.
    EXPECT_EXIT(ExitWithASecureRequestInFlight(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
