#pragma once

#include <optional>
#include <string>

#include "foundation/Namespaces.h"
#include "ioc/Signal.h"
#include "net/host/FlutterMessageType.h"

namespace QuivaneGames {

class JsonRecord;

namespace FlutterWidget {

/// A message between the module and its host, in either direction.
struct FlutterMessage {
    /// Mutable because the bridge retypes a lobby-bound message in flight, for later listeners to see.
    mutable std::string type;
    /// A structured payload travels as JSON text inside this string, never as a nested object.
    std::optional<std::string> data{};

    void DescribeJson(JsonRecord& json);
};

/// The host has sent a message.
class SigOnFlutterMessage : public Signal<FlutterMessage> {};

/// Sends a message to the host. One that leaves the table goes as "GameEnd" and then "BackToLobby".
class SigSendMessageToFlutter : public Signal<FlutterMessage> {};

/// Sends a log record to the host as it is, without logging it in turn.
class SigSendLogToFlutter : public Signal<FlutterMessage> {};

}  // namespace FlutterWidget
}  // namespace QuivaneGames
