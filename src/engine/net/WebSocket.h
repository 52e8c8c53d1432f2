#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The close codes of RFC 6455 that have a meaning here.
namespace CloseCode {
inline constexpr std::uint16_t kNormal = 1000;
inline constexpr std::uint16_t kGoingAway = 1001;
inline constexpr std::uint16_t kProtocolError = 1002;
inline constexpr std::uint16_t kNoStatus = 1005;  ///< The close frame carried no code.
inline constexpr std::uint16_t kLost = 1006;      ///< No close frame: the line dropped or never came up.
inline constexpr std::uint16_t kInternalError = 1011;
}  // namespace CloseCode

/// Something that happened on a connection. The last event of every connection is one `Close`.
struct WebSocketEvent {
    enum class Kind {
        Open,
        Message,
        /// The attempt failed in a way that another one would too: the certificate does not verify, or the
        /// server turned the handshake down with a 4xx status. Any other failure is only a `Close` with
        /// `kLost`.
        Error,
        Close,
    };

    Kind kind = Kind::Open;
    std::string text{};      ///< The message, the error's summary or the close reason.
    std::string cause{};     ///< `Error` only: what the transport said.
    std::uint16_t code = 0;  ///< `Close` only.
    bool isPing = false;     ///< `Message` only: the text is the payload of a ping frame.
};

struct WebSocketOptions {
    std::string
        url;  ///< ws:// or wss://; the latter needs TLS 1.2 or later and a verified chain and host name.
    std::vector<std::pair<std::string, std::string>> cookies{};
    bool reportPings = false;  ///< Whether a received ping frame is also raised as a `Message`.
    /// A longer message is not read: the connection ends with a `Close` of `kLost`.
    std::size_t longestMessage = std::size_t{16} << 20;
};

/// A WebSocket client for text messages. No call blocks, the destructor included: a connection that is
/// still open then delivers what was sent and closes in the background.
class WebSocket {
public:
    enum class State { Connecting, Open, Closing, Closed };

    /// An attempt that has not opened by then ends as lost. Both limits count on the engine's clock
    /// (`Time::RealSeconds`), time in the background included, as a request's deadline does.
    static constexpr double kConnectSeconds = 10;
    /// A close that the peer has not completed by then ends the line, with our code.
    static constexpr double kCloseSeconds = 5;

    /// Both handlers run on the transport's thread, possibly after the client is gone, so they must own
    /// (or share) whatever they touch.
    using EventHandler = std::function<void(WebSocketEvent)>;
    using SendHandler = std::function<void(bool sent)>;
    using Factory = std::function<std::unique_ptr<WebSocket>(const WebSocketOptions&, EventHandler)>;

    /// Starts connecting. Throws `std::invalid_argument` for an unusable address or cookie.
    static std::unique_ptr<WebSocket> Connect(const WebSocketOptions& options, EventHandler onEvent);

    /// Puts another transport behind `Connect`; an empty factory restores the network.
    static void SetFactory(Factory factory);

    WebSocket() = default;
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;
    virtual ~WebSocket() = default;

    virtual State GetState() const = 0;

    /// Texts leave in the order given. `onSent` may be empty.
    virtual void Send(std::string text, SendHandler onSent) = 0;

    /// Closes once everything sent before has left.
    virtual void Close(std::optional<std::uint16_t> code) = 0;
};

}  // namespace engine
