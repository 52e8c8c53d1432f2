/*
 * Keeps the sockets connected by answering status changes, network changes and the app's return
 * from the background with reconnections. A lost socket is retried after a delay while online;
 * offline it waits in `mWaitingForNetwork` until the network returns. Delayed attempts sit in
 * `mAttempts`, which `OnUpdate` works through. The retry count and the delay are shared by all
 * sockets, and a successful connection of any one restores both. The single socket goes by an
 * empty key, numbered ones by their id.
 */
#include "net/socket/SocketManagerBase.h"

#include "engine/core/Time.h"
#include "foundation/QzDebug.h"
#include "foundation/time/DateTimeExtensions.h"

namespace QuivaneGames::Socket {
namespace {

constexpr float kFirstRetrySeconds = 0.5F;

std::string Now() {
    return DateTimeExtensions::DebugTimeStamp();
}

bool IsOnline() {
    return ConnectivityMonitor::pIsInternetAvailable();
}

}  // namespace

void SocketManagerBase::Describe(engine::Type<SocketManagerBase>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_PingTime", &SocketManagerBase::_PingTime)
        .Field("_WebSocketUrl", &SocketManagerBase::_WebSocketUrl);
}

void SocketManagerBase::OnCreate() {
    BaseBehaviour::OnCreate();
    mSigSocketConnectionStatus->AddListener(SingleStatusListener());
    mSigSocketConnectionStatusV2->AddListener(NumberedStatusListener());
    mSigOnSocketMessageErrorReceived->AddListener({this, &SocketManagerBase::OnSocketMessageErrorReceived});
    ConnectivityMonitor::AddListener({this, &SocketManagerBase::OnConnectionStatusChanged});
}

void SocketManagerBase::OnDestroy() {
    mSigSocketConnectionStatusV2->RemoveListener(NumberedStatusListener());
    mSigSocketConnectionStatus->RemoveListener(SingleStatusListener());
    mSigOnSocketMessageErrorReceived->RemoveListener(
        {this, &SocketManagerBase::OnSocketMessageErrorReceived});
    ConnectivityMonitor::RemoveListener({this, &SocketManagerBase::OnConnectionStatusChanged});
    BaseBehaviour::OnDestroy();
}

// `OnSocketConnectionUpdate` is overloaded, so the cast has to pick the version. Adding and
// removing go through the same helper, which keeps the two listeners alike.
engine::Callback<std::int64_t, bool, WebSocketStatus> SocketManagerBase::NumberedStatusListener() {
    using Listener = void (SocketManagerBase::*)(std::int64_t, bool, WebSocketStatus);
    return {this, static_cast<Listener>(&SocketManagerBase::OnSocketConnectionUpdate)};
}

engine::Callback<bool, WebSocketStatus> SocketManagerBase::SingleStatusListener() {
    using Listener = void (SocketManagerBase::*)(bool, WebSocketStatus);
    return {this, static_cast<Listener>(&SocketManagerBase::OnSocketConnectionUpdate)};
}

// A socket that sat through the background may be dead without knowing it.
void SocketManagerBase::OnPause(bool paused) {
    if (!paused) {
        // If the reconnection below fails while online, its first retry is scheduled without a
        // delay.
        mTimeToReconnectAgain = 0;
        // What came while nothing ran is still the server's word. Its reader knows what the reconnection
        // makes good, which a table that the server has closed meanwhile is not.
        mSigDeliverReceivedMessages->Dispatch();
        // Must follow the delivery above, because this call has the incoming messages cleared.
        DisconnectSocket();
        Reconnect();
    }
}

void SocketManagerBase::ConnectSocket() {
    mSigConnectSocket->Dispatch(GetConnectionUrl(), _PingTime, mHeaders);
}

void SocketManagerBase::Reconnect() {
    QZ_LOG(Networking, "{0:HH: mm:ss.fff} Reconnecting...", DateTime::Now());
    ConnectSocket();
}

void SocketManagerBase::Reconnect(std::int64_t /*socketId*/) {
    // The qualified name calls this class's version, not an override. The id is ignored: here a
    // numbered socket is reconnected through the same `ConnectSocket` as the single one.
    SocketManagerBase::Reconnect();
}

void SocketManagerBase::DisconnectSocket() {
    // Makes the next return of the network start one general reconnection, unless a connection
    // comes first and clears the flag. The waits of single sockets are therefore dropped as well.
    mDisconnected = true;
    mWaitingForNetwork.clear();
    mSigClearSocketIncomingMessage->Dispatch();
    mSigDisconnectAllSockets->Dispatch();
    QZ_LOG(Networking, "Disconnecting all sockets,{0}", Now());
}

void SocketManagerBase::OnSocketConnected() {
    QZ_LOG(Networking, "Internet available?: {0} {1}", IsOnline(), Now());
}

void SocketManagerBase::OnSocketConnected(std::int64_t socketId) {
    QZ_LOG(Networking, "SocketId:{0} {1}, Internet available?: {2}", socketId, Now(), IsOnline());
}

void SocketManagerBase::OnSocketDisconnected() {
    QZ_LOG(Networking, "Internet available?: {0} {1}", IsOnline(), Now());
}

void SocketManagerBase::OnSocketDisconnected(std::int64_t socketId) {
    QZ_LOG(Networking, "SocketId:{0} : {1},Internet available?: {2}", socketId, Now(), IsOnline());
}

void SocketManagerBase::OnConnectionStatusChanged(ConnectivityMonitor::Status status) {
    if (status == ConnectivityMonitor::Status::Offline) {
        mDisconnected = true;
        OnInternetNotAvailable();
    } else if (status == ConnectivityMonitor::Status::Online) {
        OnInternetAvailable();
    }
}

void SocketManagerBase::OnInternetAvailable() {
    QZ_LOG(Networking, "Internet Connected {0}", Now());
    const std::set<SocketKey> waiting = std::exchange(mWaitingForNetwork, {});
    // After a full disconnect, one attempt with the empty key replaces those for the separate
    // sockets, and the keys taken above are discarded. The flag stays set until a connection is
    // made and `RestoreAttempts` clears it.
    if (mDisconnected.value_or(false)) {
        ReconnectLater(std::nullopt);
        return;
    }
    for (const SocketKey& socket : waiting) {
        ReconnectLater(socket);
    }
}

void SocketManagerBase::OnInternetNotAvailable() {
    QZ_LOG(Networking, "Internet Disconnected {0}", Now());
    // Unlike `DisconnectSocket`, this leaves the incoming messages and `mWaitingForNetwork` alone.
    mSigDisconnectAllSockets->Dispatch();
}

void SocketManagerBase::ExceedMaxRetryOnSocketDisconnection() {
    QZ_LOG(Networking, "ExceedMaxRetryOnSocketDisconnection {0} - Can throw back to lobby", Now());
}

void SocketManagerBase::OnSocketMessageErrorReceived(const SM_PacketBase& packetBase) {
    QZ_LOG_ERROR(Networking, "{0} OnSocketMessageErrorReceived: errorCode: {1}", Now(),
                 packetBase.error ? packetBase.error->code : std::string());
}

void SocketManagerBase::OnSocketConnectionUpdate(std::int64_t socketId, bool connected,
                                                 WebSocketStatus socketStatus) {
    if (QzDebug::CanLog(QzDebug::Mask::Networking)) {
        QzDebug::Log(Format("OnSocketConnectionUpdate=> socketId:{0}, connected:{1}, socketStatus:{2}",
                            socketId, connected, socketStatus));
    }
    if (connected) {
        RestoreAttempts(socketId);
        OnSocketConnected(socketId);
        return;
    }
    if (socketStatus == WebSocketStatus::AbnormalDisconnection) {
        QZ_LOG(Networking, "AbnormalDisconnection by Server {0:HH: mm:ss.fff}", DateTime::Now());
        // Books all attempts as used. `MayRetry` makes no offline exception for this status
        // either, so its answer rests on `HasAttemptsLeft` alone.
        mCurrentRetryCountToConnect = mTotalRetryCountToConnect;
    }
    if (MayRetry(socketStatus)) {
        Retry(socketId);
        OnSocketDisconnected(socketId);
    } else {
        ExceedMaxRetryOnSocketDisconnection();
        // Only a numbered socket announces by signal that retrying has ended; the overload below
        // just calls the hook.
        mSigOnMaxConnectionRetryExceededV2->Dispatch(socketId);
    }
}

void SocketManagerBase::OnSocketConnectionUpdate(bool connected, WebSocketStatus socketStatus) {
    if (connected) {
        RestoreAttempts(std::nullopt);
        OnSocketConnected();
        return;
    }
    if (socketStatus == WebSocketStatus::AbnormalDisconnection) {
        QZ_LOG(Networking, "AbnormalDisconnection by Server");
        mCurrentRetryCountToConnect = mTotalRetryCountToConnect;
    }
    if (MayRetry(socketStatus)) {
        Retry(std::nullopt);
        OnSocketDisconnected();
    } else {
        ExceedMaxRetryOnSocketDisconnection();
    }
}

void SocketManagerBase::RestoreAttempts(SocketKey socket) {
    // Back to no value, which `OnInternetAvailable` reads as not disconnected.
    mDisconnected.reset();
    mWaitingForNetwork.erase(socket);
    mCurrentRetryCountToConnect = 0;
    mTimeToReconnectAgain = kFirstRetrySeconds;
}

bool SocketManagerBase::MayRetry(WebSocketStatus socketStatus) const {
    // While offline, a socket may be kept waiting even with no attempts left, because `Retry` then
    // parks it without trying or counting.
    return HasAttemptsLeft() || (socketStatus != WebSocketStatus::AbnormalDisconnection && !IsOnline());
}

void SocketManagerBase::Retry(SocketKey socket) {
    if (!IsOnline()) {
        // A set holds a key once, so repeated losses while offline lead to one attempt for the
        // socket.
        mWaitingForNetwork.insert(socket);
        return;
    }
    // Must precede the change of the delay, which `ReconnectLater` reads. After a connection the
    // delay is 0.5 s, so a loss at 10.0 s is due for retry at 10.5 s; further losses wait
    // `mMaxTimeToReconnectAgain` until a connection succeeds.
    ReconnectLater(socket);
    mTimeToReconnectAgain = mMaxTimeToReconnectAgain;
    ++mCurrentRetryCountToConnect;
}

void SocketManagerBase::ReconnectLater(SocketKey socket) {
    mAttempts.push_back(
        {engine::Time::ForegroundSeconds() + mTimeToReconnectAgain, engine::Time::Frame(), socket});
}

void SocketManagerBase::OnUpdate() {
    BaseBehaviour::OnUpdate();
    MakeDueAttempts();
}

void SocketManagerBase::MakeDueAttempts() {
    const double now = engine::Time::ForegroundSeconds();
    std::vector<SocketKey> due;
    // In the first frame past its delay, as the timer service would make it. Taken out first: an attempt may
    // schedule the next.
    std::erase_if(mAttempts, [&](const Attempt& attempt) {
        // The frame check holds an attempt back until a later frame, even with a delay of 0: one
        // scheduled in frame 100 runs in frame 101 at the earliest, and only once the clock has
        // passed `dueAt` by more than the tolerance.
        const bool isDue =
            attempt.frame < engine::Time::Frame() && now > attempt.dueAt + engine::Time::kTolerance;
        if (isDue) {
            due.push_back(attempt.socket);
        }
        return isDue;
    });
    for (const SocketKey& socket : due) {
        // Caught for each attempt separately: the keys are already out of `mAttempts`, so an
        // exception that left the loop would lose the remaining ones.
        try {
            socket ? Reconnect(*socket) : Reconnect();
        } catch (const std::exception& failure) {
            QzDebug::LogException(failure);
        }
    }
}

}  // namespace QuivaneGames::Socket
