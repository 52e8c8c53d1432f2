#pragma once

#include <optional>
#include <set>

#include "app/BaseBehaviour.h"
#include "app/ConnectivityMonitor.h"
#include "net/host/FlutterMessage.h"
#include "net/socket/SocketSignals.h"

namespace QuivaneGames::Socket {

/// The policy around the game's sockets: when to reconnect and when to give up. A lost socket is tried again
/// after 0.5, 3, 3 and 3 seconds of the engine's foreground clock, which neither slow frames nor the time
/// scale stretch; all sockets share those attempts, and any success restores them. Going offline, or coming
/// back from the background, closes every socket and starts over.
///
/// It owns no connection: it speaks to them through signals, and reconnects through `Reconnect`.
class SocketManagerBase : public BaseBehaviour {
public:
    static void Describe(engine::Type<SocketManagerBase>& type);

    const engine::StringMap& GetHeaders() const { return mHeaders; }

    float _PingTime = 3;  ///< Seconds between the single socket's keep-alives.
    std::string _WebSocketUrl;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    void OnUpdate() override;

    virtual std::string GetConnectionUrl() { return {}; }
    /// For a subclass to fill `mHeaders`.
    virtual void AddHeaders() {}
    /// Asks for the single socket.
    virtual void ConnectSocket();
    virtual void Reconnect();
    virtual void Reconnect(std::int64_t socketId);
    /// Closes every socket for good and drops what they have received.
    virtual void DisconnectSocket();

    virtual void OnSocketConnected();
    virtual void OnSocketConnected(std::int64_t socketId);
    virtual void OnSocketDisconnected();
    virtual void OnSocketDisconnected(std::int64_t socketId);
    virtual void OnInternetAvailable();
    virtual void OnInternetNotAvailable();
    virtual void ExceedMaxRetryOnSocketDisconnection();
    virtual void OnSocketMessageErrorReceived(const SM_PacketBase& packetBase);
    virtual void OnSocketConnectionUpdate(std::int64_t socketId, bool connected,
                                          WebSocketStatus socketStatus);
    virtual void OnSocketConnectionUpdate(bool connected, WebSocketStatus socketStatus);

    engine::StringMap mHeaders;
    std::optional<bool> mDisconnected;  ///< True from closing every socket until one connects again.
    float mTimeToReconnectAgain = 0;
    float mMaxTimeToReconnectAgain = 3;
    int mTotalRetryCountToConnect = 4;
    int mCurrentRetryCountToConnect = 0;

    InjectSignal<SigSocketConnectionStatusV2> mSigSocketConnectionStatusV2{this};
    InjectSignal<SigConnectSocketV2> mSigConnectSocketV2{this};
    InjectSignal<SigOnMaxConnectionRetryExceededV2> mSigOnMaxConnectionRetryExceededV2{this};
    InjectSignal<SigSocketConnectionStatus> mSigSocketConnectionStatus{this};
    InjectSignal<SigOnSocketMessageErrorReceived> mSigOnSocketMessageErrorReceived{this};
    InjectSignal<SigConnectSocket> mSigConnectSocket{this};
    InjectSignal<SigDisconnectAllSockets> mSigDisconnectAllSockets{this};
    InjectSignal<SigClearSocketIncomingMessage> mSigClearSocketIncomingMessage{this};
    InjectSignal<SigDeliverReceivedMessages> mSigDeliverReceivedMessages{this};
    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};

private:
    /// A numbered socket, or none for the single one.
    using SocketKey = std::optional<std::int64_t>;

    engine::Callback<std::int64_t, bool, WebSocketStatus> NumberedStatusListener();
    engine::Callback<bool, WebSocketStatus> SingleStatusListener();
    void OnConnectionStatusChanged(ConnectivityMonitor::Status status);

    void RestoreAttempts(SocketKey socket);
    bool HasAttemptsLeft() const { return mCurrentRetryCountToConnect < mTotalRetryCountToConnect; }
    /// A failure while the device is offline says nothing of the server: it waits for the network, whatever
    /// the attempts spent.
    bool MayRetry(WebSocketStatus socketStatus) const;
    void Retry(SocketKey socket);
    void ReconnectLater(SocketKey socket);
    void MakeDueAttempts();

    /// A reconnection to come. A scheduled one is never called off.
    struct Attempt {
        double dueAt;        ///< On `engine::Time::ForegroundSeconds`.
        std::int64_t frame;  ///< In which it was scheduled: it is never made then, even when due at once.
        SocketKey socket;
    };
    std::vector<Attempt> mAttempts;

    std::set<SocketKey> mWaitingForNetwork;  ///< Lost while the network was not known to be up.
};

}  // namespace QuivaneGames::Socket
