/*
 * Forwards to the foundation registration and adds no types of its own.
 */
#include "ioc/IocTypes.h"

#include "foundation/FoundationTypes.h"

namespace QuivaneGames {

void RegisterIocTypes() {
    RegisterFoundationTypes();
}

}  // namespace QuivaneGames
