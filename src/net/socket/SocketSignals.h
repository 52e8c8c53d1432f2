#pragma once

#include <cstdint>
#include <string>

#include "engine/core/OrderedMap.h"
#include "ioc/Signal.h"
#include "net/socket/Packets.h"
#include "net/socket/WebSocketStatus.h"

namespace QuivaneGames {
namespace Socket {

// One socket for each table, with ids from 1.

/// Opens a socket: address, socket id, headers. Of the headers only "cookie" is used, and it must be there.
class SigConnectSocketV2 : public Signal<std::string, std::int64_t, engine::StringMap> {};
/// Socket id, text. The text is dropped unless that socket is open.
class SigSendSocketMessageV2 : public Signal<std::int64_t, std::string> {};
/// Closes the socket of that id for good: nothing is reported and nothing reconnects.
class SigDisconnectSocketV2 : public Signal<std::int64_t> {};
/// Closes every numbered socket for good.
class SigDisconnectAllSockets : public Signal<> {};
/// Socket id, whether it is connected, status.
class SigSocketConnectionStatusV2 : public Signal<std::int64_t, bool, WebSocketStatus> {};
/// The socket of that id will not be tried again.
class SigOnMaxConnectionRetryExceededV2 : public Signal<std::int64_t> {};

// The single socket, whose id is 0.

/// Address, seconds between keep-alives, headers.
class SigConnectSocket : public Signal<std::string, float, engine::StringMap> {};
class SigSendSocketMesage : public Signal<std::string> {};
/// Whether it is connected, status.
class SigSocketConnectionStatus : public Signal<bool, WebSocketStatus> {};

// Both kinds.

/// Asks every socket to close gracefully; each then reports its close.
class SigDisconnectSocket : public Signal<> {};
/// Text, socket id, and the text's envelope as the socket read it.
class SigOnSocketMesageReceived : public Signal<std::string, std::int64_t, Envelope> {};
/// The server answered with a failure.
class SigOnSocketMessageErrorReceived : public Signal<SM_PacketBase> {};
/// Drops whatever the sockets have received and not yet delivered.
class SigClearSocketIncomingMessage : public Signal<> {};
/// Delivers the texts that the numbered sockets have received and not yet delivered, and drops their other
/// events.
class SigDeliverReceivedMessages : public Signal<> {};
/// Socket id, reason: gives that socket up as lost. It is closed for good, the reason is logged, and the
/// loss is reported once, as `Disconnected`, which the socket manager retries.
class SigDropSocketAsLost : public Signal<std::int64_t, std::string> {};

}  // namespace Socket

// The quality of the single socket; see ServerConnectionMonitor.

class SigOnPingSend : public Signal<> {};
class SigOnGetPong : public Signal<> {};
class SigOnDisconnection : public Signal<> {};
class SigOnPingCountUpdate : public Signal<int> {};
class SigOnReconnect : public Signal<> {};

}  // namespace QuivaneGames
