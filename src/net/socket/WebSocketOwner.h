#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/OrderedMap.h"
#include "engine/net/WebSocket.h"
#include "net/socket/WebSocketStatus.h"

namespace QuivaneGames::Socket {

/// What every owner of a WebSocket client needs: the client, its status, and the queue that carries its
/// events from the client's thread to the main thread, in order.
class WebSocketOwner {
public:
    /// What may wait for the main thread. Past either bound the connection counts as lost: a server that
    /// sends faster than the table can follow is not to be followed.
    static constexpr std::size_t kMostWaitingEvents = 1000;
    static constexpr std::size_t kMostWaitingBytes = 8'000'000;

    WebSocketOwner(const WebSocketOwner&) = delete;
    WebSocketOwner& operator=(const WebSocketOwner&) = delete;

    WebSocketStatus Status() const { return mWebSocketStatus; }

    /// Drops the events that are still waiting.
    void OnClearSocketIncomingMessage();
    /// Handles the texts that are still waiting, oldest first, and drops the other events.
    void DeliverWaitingMessages();

protected:
    enum class CloseRequest { NoClient, AlreadyClosing, Started };

    WebSocketOwner();
    virtual ~WebSocketOwner();

    /// The header that a connection needs; raises std::invalid_argument when it is missing.
    static const std::string& CookieOf(const engine::StringMap& headers);
    /// The keep-alive message, as JSON.
    static const std::string& PingText();

    // The log entries of an owner without a socket id.
    static void LogOpen();
    static void LogError(const engine::WebSocketEvent& error);
    static void LogClose(const engine::WebSocketEvent& close);

    /// Makes a client and starts connecting; raises std::invalid_argument for a bad address or cookie. A
    /// message longer than `longestMessage` is not even read: the connection ends as lost. Each user knows
    /// what its server sends; more than may wait could never be handed over anyway.
    void OpenWebSocket(const std::string& url, const std::string& cookie,
                       std::size_t longestMessage = kMostWaitingBytes);
    /// From now on the client's events no longer reach the queue, and those of it that still wait are
    /// dropped: none of them is heard as the next client's.
    void RemoveWebSocketListeners();
    /// Lets go of the client, which closes in the background.
    void ReleaseWebSocket();

    bool IsOpen() const;
    /// Begins a graceful close; only when it has `Started` does a close event follow. `logSuffix` ends the
    /// log entries of the other outcomes.
    CloseRequest RequestClose(const std::string& logSuffix);
    /// The same for an owner without a socket id.
    CloseRequest RequestClose();
    /// Sends on the open client; `failureLog` is logged when the text does not get out.
    void Send(const std::string& text, std::string failureLog);
    /// The one end of a line, whichever of its error, its close or its drop comes first: sets the status that
    /// follows from `closeCode` and returns true, once for each client. False, too, after `ForgetLine`.
    bool EndLine(std::uint16_t closeCode);
    /// The line's end, if any comes, is not to be reported: the owner has closed it by force.
    void ForgetLine() { mIsLineEnded = true; }

    /// Queues what a connection that cannot succeed reports, so that a failed set-up is heard from the
    /// next frame on, like any other failure, and never in the middle of the request. `withClose` adds the
    /// close that follows the error.
    void QueueSetUpFailure(const std::exception& failure, bool withClose);
    /// Handles the events that wait, oldest first, and stops early when `IsTakingEvents` turns false. An
    /// exception is logged and its event is gone. After an overflow of the queue only the opening, if it
    /// was waiting, is handled, and the connection is then dropped as lost.
    void ProcessWaitingEvents();
    virtual bool IsTakingEvents() const { return true; }

    /// The one way to give up on a line: closes the client, stops hearing it, drops what waits, logs
    /// `reason` as an error and hands `OnSocketLost` the loss, once.
    void DropAsLost(const std::string& reason);
    /// By default a close of a lost connection (`kLost`), which every owner reports as `Disconnected`.
    virtual void OnSocketLost(const std::string& reason);

    /// The keep-alive's schedule, on the engine's foreground clock as a numbered connection's: the first
    /// `delay` seconds from now, then every `interval`, or only once when `interval` is not above 0.
    void ScheduleKeepAlive(float delay, float interval);
    void CancelKeepAlive() { mKeepAliveAt.reset(); }
    /// Whether a keep-alive is due by this frame; a frame sends one at most, however long it was.
    bool TakeDueKeepAlive();

    virtual void OnSocketOpen() = 0;
    virtual void OnSocketMessage(const std::string& text) = 0;
    virtual void OnSocketPing(const std::string& payload) { OnSocketMessage(payload); }
    virtual void OnSocketError(const engine::WebSocketEvent& error) = 0;
    virtual void OnSocketClose(const engine::WebSocketEvent& close) = 0;

    std::shared_ptr<engine::WebSocket> mWebSocket;
    WebSocketStatus mWebSocketStatus = WebSocketStatus::None;

private:
    class EventQueue;

    /// Sets the status that follows from a close. A line that is lost is `Disconnected`, opened or not.
    void ApplyCloseCode(std::uint16_t closeCode);

    engine::WebSocket::EventHandler AddWebSocketListeners();
    void ProcessNextEvent();
    void Handle(const engine::WebSocketEvent& event);
    void ProcessEvents(const engine::WebSocketEvent& event);

    std::shared_ptr<EventQueue> mEventQueue;  ///< Shared with the client's thread, which may outlive this.
    std::optional<double> mKeepAliveAt;
    float mKeepAliveInterval = 0;
    bool mIsLineEnded = false;  ///< Of the present client.
};

}  // namespace QuivaneGames::Socket
