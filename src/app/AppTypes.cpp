#include "app/AppTypes.h"

#include "ioc/IocTypes.h"
#include "app/TimerService.h"
#include "app/ConnectivityMonitor.h"

namespace QuivaneGames {

void RegisterAppTypes() {
    RegisterIocTypes();
    engine::RegisterType<TimerService>();
    engine::RegisterType<ConnectivityMonitor>();
}

}  // namespace QuivaneGames
