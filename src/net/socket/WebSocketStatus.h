#pragma once

#include "foundation/Namespaces.h"

namespace QuivaneGames::Socket {

enum class WebSocketStatus {
    None,
    Connecting,
    Connected,
    Disconnecting,          ///< A graceful close was asked for.
    Disconnected,           ///< The line was lost; worth another attempt.
    Closed,                 ///< Closed in good order, or gone silent; worth another attempt.
    AbnormalDisconnection,  ///< Refused or failed in a way that another attempt would not mend.
};

}  // namespace QuivaneGames::Socket
