#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Namespaces.h"

namespace QuivaneGames {

class JsonRecord;

namespace Socket {

struct BaseCommandType {
    /// The keep-alive, in both directions. Every other number belongs to the game.
    static constexpr int REQ_PING_PONG = 1;
};

/// The base of every message to the game server.
struct PacketBase {
    int type = 0;

    PacketBase() = default;
    explicit PacketBase(int messageType) : type(messageType) {}
    PacketBase(const PacketBase&) = default;
    PacketBase& operator=(const PacketBase&) = default;
    virtual ~PacketBase() = default;

    virtual void DescribeJson(JsonRecord& json);
};

struct MetaData {
    std::optional<std::int64_t> ts;  ///< The server's time, in Unix seconds.

    void DescribeJson(JsonRecord& json);
};

struct PacketError {
    std::string code;
    std::string msg;

    void DescribeJson(JsonRecord& json);
};

/// The envelope of every message from the game server. The content is in the text's "data" member.
struct SM_PacketBase : PacketBase {
    bool success = false;
    int sequenceId = 0;
    std::optional<PacketError> error;
    std::optional<MetaData> meta;
    std::int64_t socketId = 0;  ///< Set by the receiver, whatever the text said.
    std::int64_t tableId = 0;

    bool HasError() const { return error && !error->code.empty(); }

    void DescribeJson(JsonRecord& json) override;
};

/// The envelope of a server's text, read once where the text arrives and handed on with it.
struct Envelope {
    /// Logs nothing, so that the one who handles the text decides whether that is worth a report.
    static Envelope Read(std::string_view text);

    /// None for a text that does not read as an envelope, with the reason in `failure`.
    std::optional<SM_PacketBase> packet;
    std::string failure;
};

}  // namespace Socket
}  // namespace QuivaneGames
