/*
 * Runs an HTTP and WebSocket server for tests on one background thread that drives an io_context.
 * Each accepted socket becomes a connection that reads one request and asks the core for an
 * answer: a reply is handled as plain HTTP, no reply turns the connection into a WebSocket. The
 * test's thread registers routes and copies the records under one mutex, while actions on
 * WebSockets are posted to the server's thread. Connection state is therefore touched by that
 * thread alone while it runs, and needs no lock.
 */
#include "support/LoopbackServer.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/net/Url.h"

namespace support {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using Tcp = asio::ip::tcp;
using Failure = beast::error_code;
using TlsStream = asio::ssl::stream<Tcp::socket>;
using Request = LoopbackServer::Request;
using Reply = LoopbackServer::Reply;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

/// What a test asks the server to do on a WebSocket.
struct Action {
    enum class Kind { Send, Ping, Close, Drop } kind;
    std::string text{};
    std::uint16_t code = 0;
};

// Hides whether a connection runs over TLS, so that the core can keep both kinds in one list.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void Perform(Action action) = 0;
};

// Makes a certificate whose issuer is its own subject. Signing comes after the fields are set
// because the signature covers them. The TLS context takes its own references, so the key may be
// released here, while the certificate is returned for TrustCertificate to write out.
Certificate InstallSelfSignedCertificate(asio::ssl::context& tls) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
    Certificate certificate(X509_new(), &X509_free);
    X509* x509 = certificate.get();
    X509_set_version(x509, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(x509), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(x509, X509_get_subject_name(x509));
    X509_set_pubkey(x509, key.get());
    X509_sign(x509, key.get(), EVP_sha256());
    SSL_CTX_use_certificate(tls.native_handle(), x509);
    SSL_CTX_use_PrivateKey(tls.native_handle(), key.get());
    return certificate;
}

Reply ReplyWithFile(const std::filesystem::path& path) {
    if (!std::filesystem::is_regular_file(path)) {
        return {.status = 404};
    }
    std::ifstream file(path, std::ios::binary);
    return {.body = {std::istreambuf_iterator<char>(file), {}}};
}

}  // namespace

class LoopbackServer::Core {
public:
    explicit Core(Security security) {
        if (security == Security::SelfSigned) {
            certificate = InstallSelfSignedCertificate(tls.emplace(asio::ssl::context::tls_server));
        }
        // The pending accept gives run() work before the thread starts; with none, run() would
        // return at once.
        Accept();
        mThread = std::thread([this] { context.run(); });
    }

    ~Core() {
        // Stopping makes run() return even with operations pending, so the join can finish; the
        // members have to outlive the thread that uses them.
        context.stop();
        mThread.join();
        std::error_code ignored;
        std::filesystem::remove_all(trustFile, ignored);
    }

    std::string Address(std::string_view scheme, std::string_view path) const {
        return std::string(scheme) + (tls ? "s://localhost:" : "://127.0.0.1:") + std::to_string(mPort) +
               std::string(path);
    }

    /// Records the request and answers it; nothing when it is to become a WebSocket.
    std::optional<Reply> Answer(const Request& request, bool isUpgrade) {
        // Drops the query: "/a?x=1" is looked up as "/a". Without a '?', find gives npos and
        // substr keeps the whole target.
        const std::string path = request.target.substr(0, request.target.find('?'));
        std::unique_lock lock(mutex);
        const auto route = routes.find(path);
        // Leaves before the request is recorded, as the handshake will be kept with its socket. An
        // upgrade to a path that has a route is answered as plain HTTP, which lets a test refuse a
        // WebSocket.
        if (route == routes.end() && isUpgrade) {
            return std::nullopt;
        }
        requests.push_back(request);
        if (route == routes.end()) {
            return folder.empty() ? Reply{.status = 404}
                                  : ReplyWithFile(folder.string() + engine::Url::Unescape(path));
        }
        // The handler is copied and the lock released before the call: it may then use the
        // server's own members, which lock the same non-recursive mutex, and it stays valid if the
        // route is replaced meanwhile.
        const Handler handler = route->second;
        lock.unlock();
        return handler(request);
    }

    // Called on the test's thread, while the action runs on the server's. An index with no socket
    // makes at() throw here, in the caller.
    void Post(std::size_t socket, Action action) {
        const std::scoped_lock lock(mutex);
        asio::post(context, [peer = peers.at(socket), action = std::move(action)] { peer->Perform(action); });
    }

    // Members are destroyed in reverse order: the acceptor and the listed connections go before
    // the io_context their sockets use, and the TLS context goes last, after the connections that
    // pending handlers still held.
    std::optional<asio::ssl::context> tls;
    Certificate certificate{nullptr, &X509_free};
    std::filesystem::path trustFile;
    asio::io_context context{1};

    std::mutex mutex;  ///< Guards everything below.
    std::map<std::string, Handler> routes;
    std::filesystem::path folder;
    std::vector<Request> requests;
    std::vector<Socket> sockets;
    std::vector<std::shared_ptr<Peer>> peers;
    std::vector<std::shared_ptr<Peer>> unanswered;

private:
    void Accept();

    // Port 0 asks the system for a free port, so mPort must be declared after the acceptor to read
    // the one it got.
    Tcp::acceptor mAcceptor{context, {asio::ip::address_v4::loopback(), 0}};
    std::uint16_t mPort = mAcceptor.local_endpoint().port();
    std::thread mThread;
};

namespace {

/// One accepted connection: a single HTTP exchange, or a WebSocket.
template <typename Transport>
class Connection final : public Peer, public std::enable_shared_from_this<Connection<Transport>> {
public:
    template <typename... Arguments>
    explicit Connection(LoopbackServer::Core& core, Arguments&&... transport)
        : mCore(core), mStream(std::forward<Arguments>(transport)...) {
        mParser.body_limit(boost::none);
    }

    void Start() {
        if constexpr (std::is_same_v<Transport, TlsStream>) {
            mStream.next_layer().async_handshake(asio::ssl::stream_base::server,
                                                 Then(&Connection::ReadRequest));
        } else {
            ReadRequest({});
        }
    }

    // Starts work only if the queue was empty; otherwise OnPerformed reaches this action once
    // those ahead of it are done.
    void Perform(Action action) override {
        mActions.push_back(std::move(action));
        if (mActions.size() == 1) {
            PerformNext();
        }
    }

private:
    // Binds a member function to a shared pointer, so the connection lives as long as an operation
    // is pending. When a step starts nothing further and no list in the core holds the connection,
    // it is destroyed and its socket closes.
    template <typename Step>
    auto Then(Step step) {
        return beast::bind_front_handler(step, this->shared_from_this());
    }

    void ReadRequest(Failure failure) {
        if (!failure) {
            http::async_read(mStream.next_layer(), mBuffer, mParser, Then(&Connection::OnRequest));
        }
    }

    void OnRequest(Failure failure, std::size_t /*size*/) {
        if (failure) {
            return;
        }
        const auto& message = mParser.get();
        mRequest = {message.method_string(), message.target(), {}, message.body()};
        for (const auto& field : message) {
            mRequest.headers.emplace_back(field.name_string(), field.value());
        }
        if (auto reply = mCore.Answer(mRequest, websocket::is_upgrade(message))) {
            Deliver(std::move(*reply));
        } else {
            Accept();
        }
    }

    // DropConnection matches neither branch: no operation starts, the last shared pointer goes
    // with the finished handler, and the line closes without a reply. Never stores the connection
    // in `unanswered`, which keeps it open and silent until the server is destroyed.
    void Deliver(Reply reply) {
        if (reply.delivery == Reply::Delivery::Never) {
            const std::scoped_lock lock(mCore.mutex);
            mCore.unanswered.push_back(this->shared_from_this());
        } else if (reply.delivery == Reply::Delivery::Whole) {
            mResponse.result(static_cast<unsigned>(reply.status));
            for (const auto& [name, value] : reply.headers) {
                mResponse.insert(name, value);
            }
            mResponse.body() = std::move(reply.body);
            mResponse.keep_alive(false);
            // Needs the final body, from which it derives Content-Length. The response is a member
            // because async_write refers to it until the write is done.
            mResponse.prepare_payload();
            http::async_write(mStream.next_layer(), mResponse,
                              [self = this->shared_from_this()](Failure, std::size_t) {});
        }
    }

    /// The socket is listed before the client can see it open; actions wait behind the handshake.
    void Accept() {
        // A placeholder for the handshake: a Send arriving now makes the size 2 and so waits,
        // until OnAccepted calls OnPerformed, which removes the placeholder and starts it.
        mActions.push_back({});
        const std::scoped_lock lock(mCore.mutex);
        mIndex = mCore.sockets.size();
        // Both lists grow under one lock, so an index from Sockets() names the same connection in
        // `peers`.
        mCore.sockets.push_back({.handshake = mRequest});
        mCore.peers.push_back(this->shared_from_this());
        mStream.async_accept(mParser.get(), Then(&Connection::OnAccepted));
    }

    void OnAccepted(Failure failure) {
        ReadMessage();
        OnPerformed(failure);
    }

    void ReadMessage() {
        mBuffer.clear();
        mStream.async_read(mBuffer, Then(&Connection::OnMessage));
    }

    void OnMessage(Failure failure, std::size_t /*size*/) {
        const std::scoped_lock lock(mCore.mutex);
        LoopbackServer::Socket& record = mCore.sockets[mIndex];
        if (failure) {
            record.open = false;
            record.closeCode = mStream.reason().code;
        } else {
            record.received.push_back(beast::buffers_to_string(mBuffer.data()));
            // Starting the next read under the lock cannot deadlock: its handler runs later from
            // run(), never inside this call.
            ReadMessage();
        }
    }

    void PerformNext() {
        const Action& action = mActions.front();
        switch (action.kind) {
            case Action::Kind::Send:
                // The text stays at the front of the deque until OnPerformed pops it, so the
                // buffer is valid throughout the write; a later push_back doesn't move deque
                // elements.
                mStream.async_write(asio::buffer(action.text), Then(&Connection::OnWritten));
                break;
            case Action::Kind::Ping:
                mStream.async_ping(action.text.c_str(), Then(&Connection::OnPerformed));
                break;
            case Action::Kind::Close:
                mStream.async_close(websocket::close_reason(action.code), Then(&Connection::OnPerformed));
                break;
            case Action::Kind::Drop:
                Failure failure;
                // Closing the TCP socket beneath the other layers sends no close frame; the
                // pending read then fails and marks the socket as closed. Nothing asynchronous is
                // started, so OnPerformed is called directly.
                beast::get_lowest_layer(mStream).close(failure);
                OnPerformed(failure);
                break;
        }
    }

    void OnWritten(Failure failure, std::size_t /*size*/) { OnPerformed(failure); }

    // Failures are ignored so that the queue moves on; the reader is what records a broken socket.
    void OnPerformed(Failure /*failure*/) {
        mActions.pop_front();
        if (!mActions.empty()) {
            PerformNext();
        }
    }

    LoopbackServer::Core& mCore;
    websocket::stream<Transport, /*deflateSupported=*/false> mStream;
    beast::flat_buffer mBuffer;
    http::request_parser<http::string_body> mParser;
    http::response<http::string_body> mResponse;
    Request mRequest;
    std::size_t mIndex = 0;
    std::deque<Action> mActions;  ///< The front is under way.
};

}  // namespace

void LoopbackServer::Core::Accept() {
    mAcceptor.async_accept([this](Failure failure, Tcp::socket socket) {
        if (failure) {
            return;
        }
        socket.set_option(Tcp::no_delay(true), failure);
        if (tls) {
            std::make_shared<Connection<TlsStream>>(*this, std::move(socket), *tls)->Start();
        } else {
            std::make_shared<Connection<Tcp::socket>>(*this, std::move(socket))->Start();
        }
        Accept();
    });
}

std::string LoopbackServer::Request::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (beast::iequals(key, name)) {
            return value;
        }
    }
    return {};
}

LoopbackServer::LoopbackServer(Security security) : mCore(std::make_unique<Core>(security)) {}

LoopbackServer::~LoopbackServer() = default;

std::string LoopbackServer::Url(std::string_view path) const {
    return mCore->Address("http", path);
}

std::string LoopbackServer::SocketUrl(std::string_view path) const {
    return mCore->Address("ws", path);
}

std::string LoopbackServer::DeadUrl(std::string_view scheme) {
    // Bound but not listening, so no test running beside this one can take the port.
    static asio::io_context context;
    // Static, so the port stays reserved for the life of the process and repeated calls give the
    // same one.
    static const Tcp::socket reserved(context, Tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(reserved.local_endpoint().port()) + "/";
}

// Needs a server made with SelfSigned, the only kind that has a certificate.
void LoopbackServer::TrustCertificate(TrustBy by) {
    const std::string name = "loopback-" + std::to_string(getpid());
    mCore->trustFile = std::filesystem::temp_directory_path() / (by == TrustBy::File ? name + ".pem" : name);
    std::filesystem::path file = mCore->trustFile;
    if (by == TrustBy::Folder) {
        std::array<char, 16> hashed{};
        // OpenSSL looks in such a folder for the subject's hash in eight hex digits plus a
        // counter: a hash of 0x1a2b gives 00001a2b.0, ten characters, which 16 can hold.
        std::snprintf(hashed.data(), hashed.size(), "%08lx.0",
                      X509_subject_name_hash(mCore->certificate.get()));
        std::filesystem::create_directories(mCore->trustFile);
        file /= hashed.data();
    }
    const std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new_file(file.c_str(), "w"), &BIO_free);
    PEM_write_bio_X509(out.get(), mCore->certificate.get());
    setenv(by == TrustBy::File ? "SSL_CERT_FILE" : "SSL_CERT_DIR", mCore->trustFile.c_str(), 1);
}

void LoopbackServer::Serve(const std::string& path, Reply reply) {
    ServeWith(path, [reply = std::move(reply)](const Request&) { return reply; });
}

void LoopbackServer::ServeWith(const std::string& path, Handler handler) {
    const std::scoped_lock lock(mCore->mutex);
    mCore->routes[path] = std::move(handler);
}

void LoopbackServer::ServeFolder(const std::filesystem::path& folder) {
    const std::scoped_lock lock(mCore->mutex);
    mCore->folder = folder;
}

std::vector<Request> LoopbackServer::Requests() const {
    const std::scoped_lock lock(mCore->mutex);
    return mCore->requests;
}

std::vector<LoopbackServer::Socket> LoopbackServer::Sockets() const {
    const std::scoped_lock lock(mCore->mutex);
    return mCore->sockets;
}

void LoopbackServer::Send(std::size_t socket, std::string text) {
    mCore->Post(socket, {.kind = Action::Kind::Send, .text = std::move(text)});
}

void LoopbackServer::Ping(std::size_t socket, std::string payload) {
    mCore->Post(socket, {.kind = Action::Kind::Ping, .text = std::move(payload)});
}

void LoopbackServer::Close(std::size_t socket, std::optional<std::uint16_t> code) {
    // Without a code the close frame carries none.
    mCore->Post(socket, {.kind = Action::Kind::Close, .code = code.value_or(websocket::close_code::none)});
}

void LoopbackServer::Drop(std::size_t socket) {
    mCore->Post(socket, {.kind = Action::Kind::Drop});
}

bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition runs on the calling thread, so it has to read shared state through something
    // synchronised, such as Requests().
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace support
