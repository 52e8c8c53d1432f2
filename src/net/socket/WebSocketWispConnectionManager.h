#pragma once

#include <vector>

#include "app/BaseBehaviour.h"
#include "net/socket/SocketSignals.h"
#include "net/socket/WebSocketOwner.h"

namespace QuivaneGames::Socket {

class WebSocketConnection;

/// Answers `SigConnectSocketV2` with one connection for each socket id, and gives the connections their
/// frames. It owns them: when it goes, their lines close as going away.
class WebSocketWispConnectionManager : public BaseBehaviour {
public:
    static void Describe(engine::Type<WebSocketWispConnectionManager>& type);

    /// Bytes; a longer message ends its connection as lost. What may wait, unless the scene knows better.
    std::size_t _LongestMessage = WebSocketOwner::kMostWaitingBytes;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnConnectSocket(const std::string& url, std::int64_t id, const engine::StringMap& headers);
    void OnConectionClosed(const engine::Ref<WebSocketConnection>& webSocketConnection);

    std::vector<engine::Ref<WebSocketConnection>> mWebSockets;
    InjectSignal<SigConnectSocketV2> mSigConnectSocketV2{this};
};

}  // namespace QuivaneGames::Socket
