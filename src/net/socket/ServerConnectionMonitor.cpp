/*
 * Keeps a running figure for unanswered keep-alives: a ping adds `mPingDuration`, a pong takes it
 * away, and each of these changes is announced. With the default of 2, three pings and one pong
 * announce 2, 4, 6 and 4. A new connection sets the figure back to zero, and a lost one announces
 * a fixed value and asks for a reconnection.
 */
#include "net/socket/ServerConnectionMonitor.h"

#include "foundation/QzDebug.h"

namespace QuivaneGames::Socket {

void ServerConnectionMonitor::Describe(engine::Type<ServerConnectionMonitor>& type) {
    type.Extends<BaseBehaviour>()
        .Field("mPingDuration", &ServerConnectionMonitor::mPingDuration)
        .Field("mPoorConnectionPing", &ServerConnectionMonitor::mPoorConnectionPing);
}

void ServerConnectionMonitor::OnStart() {
    mSigSocketConnectionStatus->AddListener({this, &ServerConnectionMonitor::OnSocketConnect});
    mSigOnGetPong->AddListener({this, &ServerConnectionMonitor::OnPongRecieved});
    mSigOnDisconnection->AddListener({this, &ServerConnectionMonitor::OnDisconnect});
    mSigOnPingSend->AddListener({this, &ServerConnectionMonitor::OnSendPing});
}

void ServerConnectionMonitor::OnDestroy() {
    mSigSocketConnectionStatus->RemoveListener({this, &ServerConnectionMonitor::OnSocketConnect});
    mSigOnGetPong->RemoveListener({this, &ServerConnectionMonitor::OnPongRecieved});
    mSigOnDisconnection->RemoveListener({this, &ServerConnectionMonitor::OnDisconnect});
    mSigOnPingSend->RemoveListener({this, &ServerConnectionMonitor::OnSendPing});
    BaseBehaviour::OnDestroy();
}

void ServerConnectionMonitor::OnSocketConnect(bool connected, WebSocketStatus /*socketStatus*/) {
    QzDebug::Log(Format("Is Socket Connected?: {0}", connected), QzDebug::Mask::Networking);
    if (connected) {
        // Pings that the old connection left unanswered would otherwise weigh on the new one. The
        // zero itself is not announced.
        ResetCounts();
    }
}

void ServerConnectionMonitor::OnSendPing() {
    _connectivityPingNum += mPingDuration;
    SendOutPingUpdateMsg(_connectivityPingNum);
}

void ServerConnectionMonitor::OnPongRecieved() {
    _connectivityPingNum -= mPingDuration;
    SendOutPingUpdateMsg(_connectivityPingNum);
}

void ServerConnectionMonitor::OnDisconnect() {
    // Announces the poor value without storing it, so `_connectivityPingNum` is left as it was.
    SendOutPingUpdateMsg(mPoorConnectionPing);
    mSigOnReconnect->Dispatch();
}

void ServerConnectionMonitor::SendOutPingUpdateMsg(int pingValue) {
    mSigOnPingCountUpdate->Dispatch(pingValue);
}

}  // namespace QuivaneGames::Socket
