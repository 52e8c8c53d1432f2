#include "app/AppTypes.h"

#include "ioc/IocTypes.h"

namespace QuivaneGames {

void RegisterAppTypes() {
    RegisterIocTypes();
}

}  // namespace QuivaneGames
