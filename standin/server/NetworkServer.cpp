/*
 * Runs a `Server` on one background thread with a single event loop. Accepted sockets, the timer
 * that drives `Server::Update` and the actions posted by `With` all run on that loop, so the
 * tables and sessions need no locks. A session reads one HTTP request and either answers and
 * closes, or upgrades to WebSocket; from then on frames go to `Server::Receive` and the server's
 * texts leave through a queue.
 */
#include "standin/server/NetworkServer.h"

#include <fmt/format.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "standin/server/Server.h"

namespace standin {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using beast::error_code;

// A longer WebSocket message fails the read, which ends the connection.
constexpr std::size_t kMaxFrameBytes = 16 * 1024;
constexpr std::size_t kMaxUploadBytes = 32 * 1024 * 1024;
// Real time, whatever the speed: at speed 20 the tables' clock moves on by at least 0.2 seconds
// between two updates.
constexpr std::chrono::milliseconds kUpdateInterval{10};
/// What "/settings" tells a module: the values that a live service would hand out.
constexpr const char* kRemoteSettings =
    R"({"NetConnectCheckFrequency":5,"MinMemory":1000,"VersionListTimeOut":20,"ManifestTimeOut":20,)"
    R"("flip-image":1,"SupportMailID":"support@rura.invalid"})";

// The system clock is read once, for the start, and the steady clock measures from there, so a
// change of the system time cannot make the tables jump. At speed 10, three real seconds after the
// start read as start plus 30.
Server::Clock ScaledClock(double speed) {
    using Seconds = std::chrono::duration<double>;
    const double unixStart = Seconds(std::chrono::system_clock::now().time_since_epoch()).count();
    return [unixStart, speed, start = std::chrono::steady_clock::now()] {
        return unixStart + speed * Seconds(std::chrono::steady_clock::now() - start).count();
    };
}

/// The picture that "/avatars/<id>.png" names, from the folder that the build puts beside the programs.
std::optional<std::string> ReadAvatar(std::string_view target) {
    constexpr std::string_view kFolder = "/avatars/";
    if (!target.starts_with(kFolder)) {
        return std::nullopt;
    }
    const std::string_view name = target.substr(kFolder.size());
    // What follows the leading digits must be exactly ".png", so "12.png" passes while "../12.png"
    // and "12" do not, and no slash gets into the path. The clamp to the size is for a name of
    // digits alone, where `substr` would throw on `npos`.
    if (name.substr(std::min(name.find_first_not_of("0123456789"), name.size())) != ".png") {
        return std::nullopt;
    }
    std::error_code ignored;
    // If the link cannot be read the path is empty, and "avatars" is looked up in the working
    // directory.
    const auto programs = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    std::ifstream file(programs / "avatars" / name, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

/// One accepted socket: a single HTTP exchange, or a game connection when the request asks to upgrade.
/// Its pending operations keep it alive.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, Server& server, const ListenOptions& listen)
        : mStream(std::move(socket)), mServer(server), mListen(listen) {}

    // Separate from the constructor because `Then` calls `shared_from_this`, which needs a
    // `shared_ptr` that already owns the session.
    void Start() {
        error_code ignored;
        // Sends small messages at once instead of letting TCP gather them.
        mStream.next_layer().set_option(tcp::no_delay(true), ignored);
        // Beast's default limit for a request body is 1 MiB, which would turn away larger log
        // uploads.
        mParser.body_limit(kMaxUploadBytes);
        http::async_read(mStream.next_layer(), mBuffer, mParser, Then(&Session::OnRequest));
    }

private:
    using Step = void (Session::*)(error_code);

    /// The one completion handler of every operation; a single type keeps Beast's templates few.
    struct Continuation {
        std::shared_ptr<Session> session;
        Step step;

        // The byte count has a default because the WebSocket handshake reports only an error,
        // while reads and writes report both.
        void operator()(error_code error, std::size_t /*bytes*/ = 0) const { (*session.*step)(error); }
    };

    Continuation Then(Step step) { return {shared_from_this(), step}; }

    void OnRequest(error_code error) {
        if (error) {
            // No new operation is started, so the last reference goes and the session with it.
            return;
        }
        const auto& request = mParser.get();
        const std::string_view target = request.target();
        if (!beast::websocket::is_upgrade(request)) {
            // The query is cut off for plain requests only; an upgrade needs it for the admission.
            // Without a '?' the whole target is kept.
            return Serve(request.method(), target.substr(0, target.find('?')));
        }
        mAdmission = Admission::Parse(target, request[http::field::cookie]);
        if (!mAdmission) {
            return Respond(http::status::forbidden, "text/plain",
                           "A game connection needs a session cookie and a template_id of 2 to 4.");
        }
        mStream.read_message_max(kMaxFrameBytes);
        mStream.async_accept(request, Then(&Session::OnAccepted));
    }

    void Serve(http::verb method, std::string_view path) {
        if (method == http::verb::get && path == "/ping") {
            return Respond(http::status::ok, "text/plain", "true");
        }
        if (method == http::verb::get && path == "/settings") {
            return Respond(http::status::ok, "application/json", kRemoteSettings);
        }
        if (method == http::verb::post && path == "/UploadDeviceLogsMP") {
            if (mListen.onLogUpload) {
                mListen.onLogUpload(mParser.get().body());
            }
            return Respond(http::status::ok, "application/json", R"({"success":true})");
        }
        if (auto avatar = method == http::verb::get ? ReadAvatar(path) : std::nullopt) {
            return Respond(http::status::ok, "image/png", std::move(*avatar));
        }
        Respond(http::status::not_found, "text/plain", "Not found.");
    }

    // The response is a member because it must outlive the asynchronous write. `prepare_payload`
    // comes after the body is set, as it derives the content length from it.
    void Respond(http::status status, const char* contentType, std::string body) {
        mResponse.result(status);
        mResponse.set(http::field::content_type, contentType);
        mResponse.keep_alive(false);
        mResponse.body() = std::move(body);
        mResponse.prepare_payload();
        http::async_write(mStream.next_layer(), mResponse, Then(&Session::Close));
    }

    void OnAccepted(error_code error) {
        if (error) {
            return;
        }
        // The server hears of the end of the connection before this object goes, so `this` is safe.
        mConnection = mServer.Connect(
            *mAdmission, {[this](const std::string& text) { Send(text); }, [this] { Close({}); }});
        Read();
    }

    void Read() {
        // A read appends to the buffer, so the previous message has to go first.
        mBuffer.clear();
        mStream.async_read(mBuffer, Then(&Session::OnFrame));
    }

    // A failed read is the one place where the server is told that a connection has ended. The
    // text is copied out before `Read` clears the buffer.
    void OnFrame(error_code error) {
        if (error) {
            return mServer.Disconnect(mConnection);
        }
        mServer.Receive(mConnection, beast::buffers_to_string(mBuffer.data()));
        Read();
    }

    // Beast allows one write at a time, so the front of the queue is the text being written and
    // the rest wait. A size of 1 after the push means that nothing was under way. Adding to a
    // deque's end leaves its front in place, so the buffer in use stays valid.
    void Send(const std::string& text) {
        if (mOutgoing.size() >= mListen.mostBehind) {
            return Close({});
        }
        mOutgoing.push_back(text);
        if (mOutgoing.size() == 1) {
            WriteOldest();
        }
    }

    void WriteOldest() { mStream.async_write(asio::buffer(mOutgoing.front()), Then(&Session::OnWritten)); }

    // The text is dropped only now, because the write was still reading from it.
    void OnWritten(error_code error) {
        mOutgoing.pop_front();
        if (!error && !mOutgoing.empty()) {
            WriteOldest();
        }
    }

    // Closing the socket fails the pending read, and `OnFrame` then disconnects from the server in
    // a later turn of the loop, not inside the call that led here.
    void Close(error_code ignored) { mStream.next_layer().close(ignored); }

    beast::websocket::stream<tcp::socket, false> mStream;
    Server& mServer;
    const ListenOptions& mListen;
    beast::flat_buffer mBuffer;
    http::request_parser<http::string_body> mParser;
    http::response<http::string_body> mResponse;
    std::optional<Admission> mAdmission;
    Server::ConnectionId mConnection = 0;
    std::deque<std::string> mOutgoing;
};

}  // namespace

// The order of the members matters. `listen` and `server` come before `context`, so destroying the
// context drops the pending handlers, and the sessions they hold, while the references in those
// sessions are still valid. `endpoint` is read back from the bound acceptor, which gives the real
// port when 0 was asked for.
struct NetworkServer::State {
    State(const Options& options, const ListenOptions& listenOptions)
        : listen(listenOptions),
          server(options, listen.clock ? listen.clock : ScaledClock(listen.speed)),
          acceptor(context, {asio::ip::make_address(listen.address), listen.port}),
          endpoint(acceptor.local_endpoint()) {}

    void Accept() {
        acceptor.async_accept([this](error_code error, tcp::socket socket) {
            if (!error) {
                std::make_shared<Session>(std::move(socket), server, listen)->Start();
            }
            // Waits for the next client even after a failed accept.
            Accept();
        });
    }

    // The timer is set after the update, so a slow update delays the next one instead of
    // overlapping it.
    void Tick() {
        server.Update();
        timer.expires_after(kUpdateInterval);
        timer.async_wait([this](error_code) { Tick(); });
    }

    std::string Url(const char* scheme) const {
        const bool isV6 = endpoint.address().is_v6();
        return fmt::format("{}://{}:{}/", scheme, isV6 ? "[" + listen.address + "]" : listen.address,
                           endpoint.port());
    }

    ListenOptions listen;
    Server server;
    asio::io_context context{1};
    tcp::acceptor acceptor;
    tcp::endpoint endpoint;
    asio::steady_timer timer{context};
    std::thread thread;
};

NetworkServer::NetworkServer(const Options& options, const ListenOptions& listen) {
    try {
        mState = std::make_unique<State>(options, listen);
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error(
            fmt::format("Cannot listen on {}:{}: {}", listen.address, listen.port, error.code().message()));
    }
    // Both calls run on the constructing thread, before the loop has a thread of its own. They
    // also give `run` work to wait for; without any it would return at once.
    mState->Accept();
    mState->Tick();
    mState->thread = std::thread([this] { mState->context.run(); });
}

// The thread must be joined before the state goes, since the loop uses it until `run` returns.
NetworkServer::~NetworkServer() {
    mState->context.stop();
    mState->thread.join();
}

std::uint16_t NetworkServer::Port() const {
    return mState->endpoint.port();
}

std::string NetworkServer::WebSocketUrl() const {
    return mState->Url("ws");
}

std::string NetworkServer::HttpUrl() const {
    return mState->Url("http");
}

// `action` can be captured by reference because the caller blocks until it has run, and an
// exception from it is rethrown here by `get`. Calling this on the server's own thread would wait
// for ever.
void NetworkServer::With(const std::function<void(Server&)>& action) {
    const auto task = std::make_shared<std::packaged_task<void()>>([&] { action(mState->server); });
    std::future<void> done = task->get_future();
    asio::post(mState->context, [task] { (*task)(); });
    done.get();
}

}  // namespace standin
