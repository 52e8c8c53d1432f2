/*
 * Carries a socket client's events from the client's callback to the owner, and turns the end of a
 * line into a status. The callback only puts events in a locked queue; the owner empties it in
 * `ProcessWaitingEvents`, where `Handle` and `ProcessEvents` pass each one to the virtual
 * `OnSocket...` methods. Every new line takes a new sender number, which silences the client
 * before it. A line can end by a close, an error or a drop, and `EndLine` lets only the first of
 * these count.
 */
#include "net/socket/WebSocketOwner.h"

#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/text/StringExtensions.h"
#include "net/socket/Packets.h"

namespace QuivaneGames::Socket {

using engine::WebSocket;
using engine::WebSocketEvent;
namespace CloseCode = engine::CloseCode;

/// Accepts events only from the current sender, so that a replaced client falls silent at once, and
/// keeps none of an earlier one's: each event is heard as its own client's or not at all. What would take
/// it past its bounds is not kept: the queue is emptied, but for an opening still waiting, and marked as
/// overflowed until the next sender.
class WebSocketOwner::EventQueue {
public:
    /// Shuts the earlier senders out, drops what they left, and returns the next one's number.
    int NewSender() {
        // One lock covers the number, the emptying and the overflow mark, so no event of an
        // earlier sender can slip in between. A caller that ignores the returned number, as
        // `RemoveWebSocketListeners` does, leaves a queue that accepts nothing, since no handler
        // holds the current number.
        const std::scoped_lock lock(mLockObject);
        mOverflowed = false;
        mEvents.clear();
        mBytes = 0;
        return ++mSender;
    }

    void Add(int sender, WebSocketEvent event) {
        const std::scoped_lock lock(mLockObject);
        if (sender != mSender || mOverflowed) {
            return;
        }
        // Subtracting keeps the sum from wrapping, and needs `mBytes` never to exceed the bound.
        // With a bound of 100 and 90 bytes waiting, a text of 10 still fits and one of 11
        // overflows.
        if (mEvents.size() == kMostWaitingEvents || event.text.size() > kMostWaitingBytes - mBytes) {
            // With its opening the loss is that of a connection that opened, like any drop after it.
            const bool opening = !mEvents.empty() && mEvents.front().kind == WebSocketEvent::Kind::Open;
            mOverflowed = true;
            mEvents.clear();
            mBytes = 0;
            if (opening) {
                mEvents.push_back({.kind = WebSocketEvent::Kind::Open});
            }
            return;
        }
        mBytes += event.text.size();
        mEvents.push_back(std::move(event));
    }

    // Hands the event out by value, so it is handled after the lock is released. A listener may
    // then clear the queue or open a new line without locking the mutex twice.
    std::optional<WebSocketEvent> Take() {
        const std::scoped_lock lock(mLockObject);
        if (mEvents.empty()) {
            return std::nullopt;
        }
        WebSocketEvent oldest = std::move(mEvents.front());
        mEvents.pop_front();
        mBytes -= oldest.text.size();
        return oldest;
    }

    std::size_t Size() {
        const std::scoped_lock lock(mLockObject);
        return mEvents.size();
    }

    bool HasOverflowed() {
        const std::scoped_lock lock(mLockObject);
        return mOverflowed;
    }

    // Leaves the overflow mark and the sender alone: the current client may go on adding, but a
    // line that has overflowed is still dropped.
    void Clear() {
        const std::scoped_lock lock(mLockObject);
        mEvents.clear();
        mBytes = 0;
    }

private:
    std::mutex mLockObject;
    std::deque<WebSocketEvent> mEvents;
    std::size_t mBytes = 0;  ///< Of the texts waiting.
    bool mOverflowed = false;
    int mSender = 0;
};

// Shared with the handlers given to clients, so a late event from a client still finds a live
// queue after the owner is gone.
WebSocketOwner::WebSocketOwner() : mEventQueue(std::make_shared<EventQueue>()) {}

WebSocketOwner::~WebSocketOwner() = default;

// The result refers into `headers` and lives only as long as that entry. A missing cookie throws,
// which `WebSocketConnection` turns into a queued set-up failure.
const std::string& WebSocketOwner::CookieOf(const engine::StringMap& headers) {
    const auto cookie = headers.find("cookie");
    if (cookie == headers.end()) {
        throw std::invalid_argument("The headers have no \"cookie\" entry.");
    }
    return cookie->second;
}

const std::string& WebSocketOwner::PingText() {
    static const std::string kText = ExtensionMethods::ToJson(PacketBase(BaseCommandType::REQ_PING_PONG));
    return kText;
}

void WebSocketOwner::LogOpen() {
    QZ_LOG(Networking, "Connection open! {0}", WebSocketEvent::Kind::Open);
}

void WebSocketOwner::LogError(const WebSocketEvent& error) {
    QZ_LOG_ERROR(Networking, "OnSocketError! Message: {0}\nException: {1}", error.text, error.cause);
}

void WebSocketOwner::LogClose(const WebSocketEvent& close) {
    QZ_LOG(Networking, "OnSocketClose! {0}, {1}", close.text, close.code);
}

void WebSocketOwner::OpenWebSocket(const std::string& url, const std::string& cookie,
                                   std::size_t longestMessage) {
    engine::WebSocketOptions options{.url = url, .reportPings = true, .longestMessage = longestMessage};
    for (const auto& [name, value] : StringExtensions::SplitCookie(cookie)) {
        // An `Expires` entry is an attribute of the cookie, not a value to send back, so it is
        // left out in any letter case.
        if (!Strings::EqualsIgnoreCase(name, "Expires")) {
            options.cookies.emplace_back(name, value);
        }
    }
    // The handler is made before the client connects, so events raised during `Connect` already
    // carry the current number.
    mWebSocket = WebSocket::Connect(options, AddWebSocketListeners());
}

WebSocket::EventHandler WebSocketOwner::AddWebSocketListeners() {
    mIsLineEnded = false;
    return [queue = mEventQueue, sender = mEventQueue->NewSender()](WebSocketEvent event) {
        queue->Add(sender, std::move(event));
    };
}

void WebSocketOwner::RemoveWebSocketListeners() {
    mEventQueue->NewSender();
}

void WebSocketOwner::ReleaseWebSocket() {
    RemoveWebSocketListeners();
    mWebSocket.reset();
}

bool WebSocketOwner::IsOpen() const {
    return mWebSocket && mWebSocket->GetState() == WebSocket::State::Open;
}

WebSocketOwner::CloseRequest WebSocketOwner::RequestClose() {
    QZ_LOG(Networking, "OnDisconnectSocket>>>>>> web socket is null ? {0}", !mWebSocket);
    return RequestClose("");
}

// The status becomes `Disconnecting` before the state is looked at, so that a normal close that
// follows counts as `Closed` and not as a loss. On `AlreadyClosing` no new close is started;
// `WebSocketConnection` then ends the line itself.
WebSocketOwner::CloseRequest WebSocketOwner::RequestClose(const std::string& logSuffix) {
    if (!mWebSocket) {
        QZ_LOG_ERROR(Networking, "mWebSocket is null. How?{0}", logSuffix);
        return CloseRequest::NoClient;
    }
    mWebSocketStatus = WebSocketStatus::Disconnecting;
    const WebSocket::State state = mWebSocket->GetState();
    if (state == WebSocket::State::Closing || state == WebSocket::State::Closed) {
        QZ_LOG_ERROR(Networking, "Connection status is {0}{1}", state, logSuffix);
        return CloseRequest::AlreadyClosing;
    }
    mWebSocket->Close(CloseCode::kGoingAway);
    return CloseRequest::Started;
}

// Needs a client: callers check `IsOpen` first. The callback owns its log text, because it may run
// after this call has returned.
void WebSocketOwner::Send(const std::string& text, std::string failureLog) {
    mWebSocket->Send(text, [failureLog = std::move(failureLog)](bool sent) {
        if (!sent) {
            QZ_LOG(Networking, failureLog);
        }
    });
}

// From `Connected`, code 1001 gives `Closed`, 1011 gives `AbnormalDisconnection` and 1000 gives
// `Disconnected`; after a requested close, 1000 gives `Closed`. A normal close while still
// `Connecting` leaves the status as it is.
void WebSocketOwner::ApplyCloseCode(std::uint16_t closeCode) {
    // A lost line is disconnected, whatever state it was in.
    const bool isLost = closeCode == CloseCode::kLost;
    if (!isLost && closeCode >= CloseCode::kProtocolError) {
        mWebSocketStatus = WebSocketStatus::AbnormalDisconnection;
    } else if (!isLost &&
               (closeCode == CloseCode::kGoingAway || mWebSocketStatus == WebSocketStatus::Disconnecting)) {
        mWebSocketStatus = WebSocketStatus::Closed;
    } else if (isLost || mWebSocketStatus == WebSocketStatus::Connected) {
        mWebSocketStatus = WebSocketStatus::Disconnected;
    }
}

// True only for the first end since `AddWebSocketListeners`. A close that follows an error thus
// neither changes the status nor is reported again.
bool WebSocketOwner::EndLine(std::uint16_t closeCode) {
    if (std::exchange(mIsLineEnded, true)) {
        return false;
    }
    ApplyCloseCode(closeCode);
    return true;
}

// Queues the failure as if a client had sent it, so it is handled in a later
// `ProcessWaitingEvents` and not inside the call that failed. Taking a new sender also drops
// whatever a half-made client had queued.
void WebSocketOwner::QueueSetUpFailure(const std::exception& failure, bool withClose) {
    const engine::WebSocket::EventHandler queue = AddWebSocketListeners();
    queue({.kind = WebSocketEvent::Kind::Error, .text = "Set-up failed.", .cause = failure.what()});
    if (withClose) {
        queue({.kind = WebSocketEvent::Kind::Close, .text = "Set-up failed.", .code = CloseCode::kLost});
    }
}

// An interval of zero or less makes the keep-alive fall due once only.
void WebSocketOwner::ScheduleKeepAlive(float delay, float interval) {
    mKeepAliveAt = engine::Time::ForegroundSeconds() + delay;
    mKeepAliveInterval = interval;
}

bool WebSocketOwner::TakeDueKeepAlive() {
    const double now = engine::Time::ForegroundSeconds();
    if (!mKeepAliveAt || now < *mKeepAliveAt - engine::Time::kTolerance) {
        return false;
    }
    if (mKeepAliveInterval > 0) {
        // Keeps the pace, but never makes up for a long frame with a burst.
        const double next = *mKeepAliveAt + mKeepAliveInterval;
        // Due at 10 with an interval of 3: taken at 10.2, the next is due at 13; taken at 14, 13
        // has passed, so it is due at 17.
        mKeepAliveAt = next > now ? next : now + mKeepAliveInterval;
    } else {
        mKeepAliveAt.reset();
    }
    return true;
}

void WebSocketOwner::OnClearSocketIncomingMessage() {
    mEventQueue->Clear();
}

void WebSocketOwner::DeliverWaitingMessages() {
    // Events of other kinds are taken and discarded, so an opening or a close waiting here is
    // never handled. `IsTakingEvents` is asked each time because a listener may finish the
    // connection, and `Take` may find nothing if one has cleared the queue.
    for (std::size_t count = mEventQueue->Size(); count > 0 && IsTakingEvents(); --count) {
        if (const std::optional<WebSocketEvent> event = mEventQueue->Take();
            event && event->kind == WebSocketEvent::Kind::Message) {
            Handle(*event);
        }
    }
}

void WebSocketOwner::ProcessWaitingEvents() {
    // Asked first, so that an overflow is acted on only after what waited before it.
    const bool overflowed = mEventQueue->HasOverflowed();
    // Only what waits now: the client's thread may go on adding while these are handled.
    for (std::size_t count = mEventQueue->Size(); count > 0 && IsTakingEvents(); --count) {
        ProcessNextEvent();
    }
    if (overflowed && IsTakingEvents()) {
        DropAsLost(
            Format("More came than could wait (over {0} messages or {1} bytes): the connection is "
                   "dropped.",
                   kMostWaitingEvents, kMostWaitingBytes));
    }
}

void WebSocketOwner::ProcessNextEvent() {
    if (const std::optional<WebSocketEvent> event = mEventQueue->Take()) {
        Handle(*event);
    }
}

void WebSocketOwner::Handle(const WebSocketEvent& event) {
    // A listener that throws costs only its own event: the loops above go on with the next.
    try {
        ProcessEvents(event);
    } catch (const std::exception& failure) {
        QzDebug::LogException(failure);
    }
}

void WebSocketOwner::DropAsLost(const std::string& reason) {
    QzDebug::LogError(reason);
    // Also where the device's own log and a host can read it: the reason names the bound that gave way.
    engine::Log::Warning(reason);
    if (mWebSocket) {
        mWebSocket->Close(CloseCode::kGoingAway);
    }
    // Shut out before the loss is told, so the client's own close cannot arrive as a second end.
    RemoveWebSocketListeners();
    try {
        OnSocketLost(reason);
    } catch (const std::exception& failure) {
        QzDebug::LogException(failure);
    }
}

void WebSocketOwner::OnSocketLost(const std::string& reason) {
    OnSocketClose({.kind = WebSocketEvent::Kind::Close, .text = reason, .code = CloseCode::kLost});
}

void WebSocketOwner::ProcessEvents(const WebSocketEvent& event) {
    switch (event.kind) {
        case WebSocketEvent::Kind::Open:
            OnSocketOpen();
            break;
        case WebSocketEvent::Kind::Message:
            event.isPing ? OnSocketPing(event.text) : OnSocketMessage(event.text);
            break;
        case WebSocketEvent::Kind::Error:
            OnSocketError(event);
            break;
        case WebSocketEvent::Kind::Close:
            OnSocketClose(event);
            break;
    }
}

}  // namespace QuivaneGames::Socket
