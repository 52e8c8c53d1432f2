#include "net/socket/WebSocketOwner.h"

#include <deque>
#include <mutex>

#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/text/StringExtensions.h"
#include "net/socket/Packets.h"

namespace QuivaneGames::Socket {

using engine::WebSocket;
using engine::WebSocketEvent;
namespace CloseCode = engine::CloseCode;

/// Accepts events only from the current sender, so that a replaced client falls silent at once. What would
/// take it past its bounds is not kept: the queue is emptied and marked as overflowed instead.
class WebSocketOwner::EventQueue {
public:
    /// Shuts the earlier senders out, and returns the next one's number.
    int NewSender() {
        const std::scoped_lock lock(mLockObject);
        mOverflowed = false;
        return ++mSender;
    }

    void Add(int sender, WebSocketEvent event) {
        const std::scoped_lock lock(mLockObject);
        if (sender != mSender || mOverflowed) {
            return;
        }
        if (mEvents.size() == kMostWaitingEvents || event.text.size() > kMostWaitingBytes - mBytes) {
            mOverflowed = true;
            mEvents.clear();
            mBytes = 0;
            return;
        }
        mBytes += event.text.size();
        mEvents.push_back(std::move(event));
    }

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

    /// Whether it has overflowed since it was last asked.
    bool TakeOverflow() {
        const std::scoped_lock lock(mLockObject);
        return std::exchange(mOverflowed, false);
    }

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

WebSocketOwner::WebSocketOwner() : mEventQueue(std::make_shared<EventQueue>()) {}

WebSocketOwner::~WebSocketOwner() = default;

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

void WebSocketOwner::OpenWebSocket(const std::string& url, const std::string& cookie) {
    engine::WebSocketOptions options{.url = url, .reportPings = true, .longestMessage = kLongestMessage};
    for (const auto& [name, value] : StringExtensions::SplitCookie(cookie)) {
        if (!Strings::EqualsIgnoreCase(name, "Expires")) {
            options.cookies.emplace_back(name, value);
        }
    }
    mWebSocket = WebSocket::Connect(options, AddWebSocketListeners());
}

WebSocket::EventHandler WebSocketOwner::AddWebSocketListeners() {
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

void WebSocketOwner::Send(const std::string& text, std::string failureLog) {
    mWebSocket->Send(text, [failureLog = std::move(failureLog)](bool sent) {
        if (!sent) {
            QZ_LOG(Networking, failureLog);
        }
    });
}

void WebSocketOwner::ApplyCloseCode(std::uint16_t closeCode) {
    if (closeCode >= CloseCode::kProtocolError && closeCode != CloseCode::kLost) {
        mWebSocketStatus = WebSocketStatus::AbnormalDisconnection;
    } else if (closeCode == CloseCode::kGoingAway || mWebSocketStatus == WebSocketStatus::Disconnecting) {
        mWebSocketStatus = WebSocketStatus::Closed;
    } else if (mWebSocketStatus == WebSocketStatus::Connected) {
        mWebSocketStatus = WebSocketStatus::Disconnected;
    }
}

void WebSocketOwner::QueueSetUpFailure(const std::exception& failure, bool withClose) {
    const engine::WebSocket::EventHandler queue = AddWebSocketListeners();
    queue({.kind = WebSocketEvent::Kind::Error, .text = "Set-up failed.", .cause = failure.what()});
    if (withClose) {
        queue({.kind = WebSocketEvent::Kind::Close, .text = "Set-up failed.", .code = CloseCode::kLost});
    }
}

void WebSocketOwner::OnClearSocketIncomingMessage() {
    mEventQueue->Clear();
}

void WebSocketOwner::ProcessWaitingEvents(std::size_t most) {
    if (mEventQueue->TakeOverflow()) {
        OnBacklogOverflow();
        return;
    }
    // Only what waits now: the client's thread may go on adding while these are handled.
    for (std::size_t count = std::min(most, mEventQueue->Size()); count > 0 && IsTakingEvents(); --count) {
        ProcessNextEvent();
    }
}

void WebSocketOwner::ProcessNextEvent() {
    if (const std::optional<WebSocketEvent> event = mEventQueue->Take()) {
        Handle(*event);
    }
}

void WebSocketOwner::Handle(const WebSocketEvent& event) {
    try {
        ProcessEvents(event);
    } catch (const std::exception& failure) {
        QzDebug::LogException(failure);
    }
}

void WebSocketOwner::OnBacklogOverflow() {
    QzDebug::LogError(
        Format("More came than could wait (over {0} messages or {1} bytes): the connection is "
               "dropped.",
               kMostWaitingEvents, kMostWaitingBytes));
    if (mWebSocket) {
        mWebSocket->Close(CloseCode::kGoingAway);
    }
    RemoveWebSocketListeners();
    mEventQueue->Clear();
    Handle({.kind = WebSocketEvent::Kind::Close, .text = "Overflow", .code = CloseCode::kLost});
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
