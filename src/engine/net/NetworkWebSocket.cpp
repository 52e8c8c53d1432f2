#include "engine/net/NetworkWebSocket.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/core/Time.h"
#include "engine/net/TrustedRoots.h"
#include "engine/net/Url.h"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Tcp = asio::ip::tcp;
using Failure = beast::error_code;
using TlsStream = asio::ssl::stream<beast::tcp_stream>;
using State = WebSocket::State;
using Kind = WebSocketEvent::Kind;

/// How often a session that has a limit looks at the engine's clock, which a test may step.
constexpr std::chrono::milliseconds kDeadlineCheck{50};
constexpr std::chrono::milliseconds kExitGrace{250};

class Session;

/// The thread that all connections run on, from the first of them to the end of the process.
class IoThread {
public:
    static IoThread& Shared() {
        // OpenSSL first: its exit handler, whoever set it up, then runs after the one below. A host may keep
        // the module in static storage made before either, and that is destroyed after both.
        OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
        static IoThread* const instance = [] {
            auto* const thread = new IoThread();
            std::atexit([] { instance->StopForExit(); });
            return thread;
        }();
        return *instance;
    }

    asio::io_context& Context() { return mContext; }

    /// Made on first use, and on this thread: reading the trusted roots would cost a frame.
    asio::ssl::context& Tls() {
        if (!mTls) {
            mTls.emplace(asio::ssl::context::tls_client);
            SSL_CTX_set_min_proto_version(mTls->native_handle(), TLS1_2_VERSION);
            mTls->set_verify_mode(asio::ssl::verify_peer);
            // What cannot be read shows later, as a certificate that does not verify.
            const TrustedRoots roots = TrustedRoots::Find();
            if (!roots.file.empty()) {
                SSL_CTX_load_verify_file(mTls->native_handle(), roots.file.c_str());
            }
            if (!roots.folders.empty()) {
                SSL_CTX_load_verify_dir(mTls->native_handle(), roots.folders.c_str());
            }
            ERR_clear_error();
        }
        return *mTls;
    }

    /// On this thread, as the session starts.
    void Keep(const std::shared_ptr<Session>& session) {
        std::erase_if(mSessions, [](const auto& kept) { return kept.expired(); });
        mSessions.push_back(session);
    }

private:
    IoThread() : mRun(std::async(std::launch::async, [this] { mContext.run(); })) {}

    /// Says goodbye on every connection, giving a last message such as leaving the table a moment to go out,
    /// then stops the thread and frees all that it holds of OpenSSL, before OpenSSL cleans up. What is left
    /// of the sessions never runs again.
    void StopForExit();

    std::optional<asio::ssl::context> mTls;
    asio::io_context mContext{1};
    asio::executor_work_guard<asio::io_context::executor_type> mKeepRunning{mContext.get_executor()};
    std::vector<std::weak_ptr<Session>> mSessions;
    std::future<void> mRun;
};

/// One connection, whatever it runs over. Only `state` is touched outside the I/O thread.
class Session {
public:
    virtual ~Session() = default;
    virtual void Start() = 0;
    virtual void Send(std::string text, WebSocket::SendHandler onSent) = 0;
    virtual void Close(std::optional<std::uint16_t> code) = 0;
    /// Frees the transport, once the thread has stopped for good.
    virtual void Release() = 0;

    std::atomic<State> state{State::Connecting};
};

void IoThread::StopForExit() {
    asio::post(mContext, [this] {
        for (const auto& kept : mSessions) {
            if (const auto session = kept.lock()) {
                session->Close(CloseCode::kGoingAway);
            }
        }
    });
    mKeepRunning.reset();
    mRun.wait_for(kExitGrace);
    mContext.stop();
    mRun.wait();
    for (const auto& kept : mSessions) {
        if (const auto session = kept.lock()) {
            session->Release();
        }
    }
    mTls.reset();
}

struct SessionSetup {
    Url url;
    std::string cookieHeader;
    bool reportPings = false;
    std::size_t longestMessage = 0;
    WebSocket::EventHandler onEvent;
};

template <typename Transport>
class StreamSession final : public Session, public std::enable_shared_from_this<StreamSession<Transport>> {
public:
    StreamSession(IoThread& io, SessionSetup setup)
        : mIo(io), mSetup(std::move(setup)), mResolver(io.Context()), mDeadline(io.Context()) {}

    void Start() override {
        mIo.Keep(this->shared_from_this());
        if constexpr (kSecure) {
            mStream.emplace(mIo.Context(), mIo.Tls());
        } else {
            mStream.emplace(mIo.Context());
        }
        mStream->read_message_max(mSetup.longestMessage);
        GiveUpAfter(WebSocket::kConnectSeconds);
        mResolver.async_resolve(mSetup.url.host, std::to_string(mSetup.url.port),
                                Then(&StreamSession::OnResolved));
    }

    void Send(std::string text, WebSocket::SendHandler onSent) override {
        if (!mOpened || mFinished || mOwnCloseCode) {
            Report(onSent, false);
            return;
        }
        mOutbox.push_back({std::move(text), std::move(onSent)});
        if (mOutbox.size() == 1) {
            WriteNext();
        }
    }

    void Close(std::optional<std::uint16_t> code) override {
        if (mFinished || mOwnCloseCode) {
            return;
        }
        mOwnCloseCode = code.value_or(CloseCode::kNoStatus);
        if (!mOpened) {
            Finish(*mOwnCloseCode, "");
            return;
        }
        GiveUpAfter(WebSocket::kCloseSeconds);
        if (mOutbox.empty()) {
            WriteNext();
        }
    }

    void Release() override { mStream.reset(); }

private:
    static constexpr bool kSecure = std::is_same_v<Transport, TlsStream>;

    struct Outgoing {
        std::string text;
        WebSocket::SendHandler onSent;
    };

    static void Report(const WebSocket::SendHandler& onSent, bool sent) {
        if (onSent) {
            onSent(sent);
        }
    }

    /// A completion handler that keeps this session alive.
    template <typename Step>
    auto Then(Step step) {
        return beast::bind_front_handler(step, this->shared_from_this());
    }

    /// Whether the step that just ended may be followed by the next.
    bool Proceed(const Failure& failure) {
        if (failure) {
            Finish(CloseCode::kLost, failure.message());
        }
        return !mFinished;
    }

    void GiveUpAfter(double seconds) {
        mGiveUpAt = Time::RealSeconds() + seconds;
        WatchDeadline();
    }

    void WatchDeadline() {
        mDeadline.expires_after(kDeadlineCheck);
        mDeadline.async_wait(Then(&StreamSession::OnDeadlineCheck));
    }

    /// Only an attempt and a close have a limit; the opening cancels the first.
    void OnDeadlineCheck(Failure cancelled) {
        if (cancelled || mFinished || (mOpened && !mOwnCloseCode)) {
            return;
        }
        if (Time::RealSeconds() >= mGiveUpAt - Time::kTolerance) {
            Finish(CloseCode::kLost, "Timed out");
        } else {
            WatchDeadline();
        }
    }

    void OnResolved(Failure failure, const Tcp::resolver::results_type& endpoints) {
        if (Proceed(failure)) {
            beast::get_lowest_layer(*mStream).async_connect(endpoints, Then(&StreamSession::OnConnected));
        }
    }

    void OnConnected(Failure failure, const Tcp::endpoint& /*endpoint*/) {
        if (!Proceed(failure)) {
            return;
        }
        beast::get_lowest_layer(*mStream).socket().set_option(Tcp::no_delay(true), failure);
        if constexpr (kSecure) {
            Secure();
        } else {
            Upgrade();
        }
    }

    void Secure() {
        SSL* tls = mStream->next_layer().native_handle();
        const char* host = mSetup.url.host.c_str();
        const bool isAddress = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls), host) == 1;
        if (!isAddress && (SSL_set1_host(tls, host) != 1 || SSL_set_tlsext_host_name(tls, host) != 1)) {
            Fail("The server's certificate could not be verified.", "unusable host name");
            return;
        }
        mStream->next_layer().async_handshake(asio::ssl::stream_base::client,
                                              Then(&StreamSession::OnSecured));
    }

    void OnSecured(Failure failure) {
        const long verdict = SSL_get_verify_result(mStream->next_layer().native_handle());
        if (verdict != X509_V_OK) {
            Fail("The server's certificate could not be verified.", X509_verify_cert_error_string(verdict));
        } else if (Proceed(failure)) {
            Upgrade();
        }
    }

    void Upgrade() {
        if (!mSetup.cookieHeader.empty()) {
            mStream->set_option(websocket::stream_base::decorator(
                [cookies = mSetup.cookieHeader](websocket::request_type& request) {
                    request.set(beast::http::field::cookie, cookies);
                }));
        }
        mStream->async_handshake(mUpgradeReply, mSetup.url.Authority(), mSetup.url.target,
                                 Then(&StreamSession::OnUpgraded));
    }

    void OnUpgraded(Failure failure) {
        if (failure && IsLastingRefusal(mUpgradeReply.result_int())) {
            Fail("The server refused the connection.", "HTTP " + std::to_string(mUpgradeReply.result_int()));
        }
        if (!Proceed(failure)) {
            return;
        }
        mOpened = true;
        mDeadline.cancel();
        if (mSetup.reportPings) {
            mStream->control_callback([this](websocket::frame_type frame, beast::string_view payload) {
                if (frame == websocket::frame_type::ping && !mFinished) {
                    mSetup.onEvent({.kind = Kind::Message, .text = std::string(payload), .isPing = true});
                }
            });
        }
        State connecting = State::Connecting;
        state.compare_exchange_strong(connecting, State::Open);
        mSetup.onEvent({.kind = Kind::Open});
        ReadNext();
    }

    /// 408 and 429 ask the client to come back later.
    static bool IsLastingRefusal(unsigned status) {
        return status / 100 == 4 && status != 408 && status != 429;
    }

    void ReadNext() { mStream->async_read(mInbox, Then(&StreamSession::OnRead)); }

    void OnRead(Failure failure, std::size_t /*size*/) {
        if (!failure && !mFinished) {
            mSetup.onEvent({.kind = Kind::Message, .text = beast::buffers_to_string(mInbox.data())});
            mInbox.clear();
            ReadNext();
            return;
        }
        // The peer's close frame counts even when the teardown after it failed.
        const websocket::close_reason& peer = mStream->reason();
        if (peer.code != websocket::close_code::none) {
            Finish(peer.code, {peer.reason.data(), peer.reason.size()});
        } else if (failure == websocket::error::closed) {
            Finish(CloseCode::kNoStatus, "");
        } else {
            Finish(CloseCode::kLost, failure.message());
        }
    }

    void WriteNext() {
        if (!mOutbox.empty()) {
            mStream->async_write(asio::buffer(mOutbox.front().text), Then(&StreamSession::OnWritten));
        } else if (mOwnCloseCode) {
            const auto reason = *mOwnCloseCode == CloseCode::kNoStatus
                                    ? websocket::close_reason()
                                    : websocket::close_reason(*mOwnCloseCode);
            mStream->async_close(reason, Then(&StreamSession::OnClosed));
        }
    }

    /// A failed write does not end the session: the pending read does, and knows the close code.
    void OnWritten(Failure failure, std::size_t /*size*/) {
        Report(mOutbox.front().onSent, !failure);
        mOutbox.pop_front();
        WriteNext();
    }

    void OnClosed(Failure /*failure*/) { Finish(*mOwnCloseCode, ""); }

    void Fail(std::string summary, std::string cause) {
        if (!mFinished) {
            state = State::Closed;
            mSetup.onEvent({.kind = Kind::Error, .text = summary, .cause = std::move(cause)});
            Finish(CloseCode::kLost, std::move(summary));
        }
    }

    /// A close that we asked for is reported with our code, whatever became of the handshake.
    void Finish(std::uint16_t code, std::string reason) {
        if (std::exchange(mFinished, true)) {
            return;
        }
        state = State::Closed;
        mDeadline.cancel();
        mResolver.cancel();
        beast::get_lowest_layer(*mStream).close();
        mSetup.onEvent(
            {.kind = Kind::Close, .text = std::move(reason), .code = mOwnCloseCode.value_or(code)});
    }

    IoThread& mIo;
    SessionSetup mSetup;
    Tcp::resolver mResolver;
    asio::steady_timer mDeadline;  ///< Paces the checks of `mGiveUpAt`.
    double mGiveUpAt = 0;          ///< On the engine's clock.
    std::optional<websocket::stream<Transport, /*deflateSupported=*/false>> mStream;
    websocket::response_type mUpgradeReply;
    beast::flat_buffer mInbox;
    std::deque<Outgoing> mOutbox;  ///< The front is being written.
    std::optional<std::uint16_t> mOwnCloseCode;
    bool mOpened = false;
    bool mFinished = false;
};

/// The caller's handle on a session: passes every call to the I/O thread.
class NetworkWebSocket final : public WebSocket {
public:
    explicit NetworkWebSocket(SessionSetup setup) {
        if (setup.url.IsSecure()) {
            mSession = std::make_shared<StreamSession<TlsStream>>(mIo, std::move(setup));
        } else {
            mSession = std::make_shared<StreamSession<beast::tcp_stream>>(mIo, std::move(setup));
        }
        asio::post(mIo.Context(), [session = mSession] { session->Start(); });
    }

    ~NetworkWebSocket() override {
        asio::post(mIo.Context(), [session = std::move(mSession)] { session->Close(CloseCode::kGoingAway); });
    }

    State GetState() const override { return mSession->state; }

    void Send(std::string text, SendHandler onSent) override {
        asio::post(mIo.Context(),
                   [session = mSession, text = std::move(text), onSent = std::move(onSent)]() mutable {
                       session->Send(std::move(text), std::move(onSent));
                   });
    }

    void Close(std::optional<std::uint16_t> code) override {
        State seen = mSession->state;
        while (seen != State::Closed && !mSession->state.compare_exchange_weak(seen, State::Closing)) {
        }
        asio::post(mIo.Context(), [session = mSession, code] { session->Close(code); });
    }

private:
    IoThread& mIo = IoThread::Shared();
    std::shared_ptr<Session> mSession;
};

std::string CookieHeader(const WebSocketOptions& options) {
    std::string header;
    for (const auto& [name, value] : options.cookies) {
        header.append(header.empty() ? "" : "; ").append(name).append("=").append(value);
    }
    if (std::ranges::any_of(header, [](unsigned char c) { return c < ' '; })) {
        throw std::invalid_argument("A cookie contains a control character.");
    }
    constexpr std::size_t kLongestHeader = 60'000;
    if (header.size() > kLongestHeader) {
        throw std::invalid_argument("The cookies are too long.");
    }
    return header;
}

}  // namespace

std::unique_ptr<WebSocket> ConnectNetworkWebSocket(const WebSocketOptions& options,
                                                   WebSocket::EventHandler onEvent) {
    auto url = Url::Parse(options.url);
    if (!url || !url->scheme.starts_with("ws")) {
        throw std::invalid_argument("Not a ws:// or wss:// address.");
    }
    return std::make_unique<NetworkWebSocket>(SessionSetup{std::move(*url), CookieHeader(options),
                                                           options.reportPings, options.longestMessage,
                                                           std::move(onEvent)});
}

}  // namespace engine
