#pragma once

#include "foundation/Namespaces.h"

namespace QuivaneGames::Socket {

enum class WebSocketStatus {
    None,
    Connecting,
    Connected,
    Disconnecting,          ///< A graceful close was asked for.
    Disconnected,           ///< The line was lost, went silent or was flooded; worth another attempt.
    Closed,                 ///< Closed in good order; worth another attempt.
    AbnormalDisconnection,  ///< Refused or failed in a way that another attempt would not mend.
};

}  // namespace QuivaneGames::Socket
