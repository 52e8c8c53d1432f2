#pragma once

#include "app/BaseBehaviour.h"
#include "net/socket/SocketSignals.h"

namespace QuivaneGames::Socket {

/// Turns the single socket's keep-alive traffic into a number on `SigOnPingCountUpdate`: the higher, the
/// poorer the connection.
class ServerConnectionMonitor : public BaseBehaviour {
public:
    static void Describe(engine::Type<ServerConnectionMonitor>& type);

protected:
    void OnStart() override;
    void OnDestroy() override;

    virtual void OnSocketConnect(bool connected, WebSocketStatus socketStatus);
    virtual void ResetCounts() { _connectivityPingNum = 0; }
    virtual void OnSendPing();
    virtual void OnDisconnect();

private:
    void OnPongRecieved();
    void SendOutPingUpdateMsg(int pingValue);

    InjectSignal<SigSocketConnectionStatus> mSigSocketConnectionStatus{this};
    InjectSignal<SigOnGetPong> mSigOnGetPong{this};
    InjectSignal<SigOnPingCountUpdate> mSigOnPingCountUpdate{this};
    InjectSignal<SigOnDisconnection> mSigOnDisconnection{this};
    InjectSignal<SigOnReconnect> mSigOnReconnect{this};
    InjectSignal<SigOnPingSend> mSigOnPingSend{this};
    int mPingDuration = 2;         ///< What each unanswered keep-alive adds.
    int mPoorConnectionPing = 13;  ///< Announced when the connection is lost.
    int _connectivityPingNum = 0;
};

}  // namespace QuivaneGames::Socket
