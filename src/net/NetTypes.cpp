/*
 * Registers the networking classes with the engine, after the application types. RegisterAppTypes
 * runs to its end first, so nothing it does can count on the registrations made here.
 */
#include "net/NetTypes.h"

#include "app/AppTypes.h"
#include "net/host/QuelixMessageManager.h"
#include "net/services/AudienceManager.h"
#include "net/services/ClickstreamManager.h"
#include "net/services/PaymentGatewayManager.h"
#include "net/services/ZooKeeperConfig.h"
#include "net/socket/MessageProcessorBase.h"
#include "net/socket/ServerConnectionMonitor.h"
#include "net/socket/SocketManagerBase.h"
#include "net/socket/WebSocketWispClient.h"
#include "net/socket/WebSocketWispConnectionManager.h"
#include "net/socket/WebSocketWispManager.h"
#include "net/web/WebRequestV2.h"

namespace QuivaneGames {

void RegisterNetTypes() {
    RegisterAppTypes();

    // The groups follow the header folders: host, socket, web, then services.
    engine::RegisterType<QuelixMessageManager>();

    engine::RegisterType<MessageProcessorBase>();
    engine::RegisterType<ServerConnectionMonitor>();
    engine::RegisterType<SocketManagerBase>();
    engine::RegisterType<WebSocketWispClient>();
    engine::RegisterType<WebSocketWispConnectionManager>();
    engine::RegisterType<WebSocketWispManager>();

    // The settings type has no include named after it, so its declaration has to arrive through
    // one of the headers above.
    engine::RegisterType<WebRequestSettings>();
    engine::RegisterType<WebRequestV2>();

    // These classes live in other namespaces, so they are written with a qualifier that is looked
    // up from within QuivaneGames.
    engine::RegisterType<KestwoldGames::Analytics::ClickstreamManager>();
    engine::RegisterType<KestwoldGames::Audience::AudienceManager>();
    engine::RegisterType<KestwoldGames::ZooKeeperConfig>();
    engine::RegisterType<PaymentGateway::PaymentGatewayManager>();
}

}  // namespace QuivaneGames
