/*
 * Registers with the engine the component types that start the framework, after the Rura layer has
 * registered its own.
 */
#include "boot/BootTypes.h"

#include "boot/FrameworkBindings.h"
#include "boot/GameManager.h"
#include "boot/startup/ActivateOnStart.h"
#include "boot/startup/Startup.h"
#include "rura/RuraTypes.h"

namespace QuivaneGames {

void RegisterBootTypes() {
    KestwoldGames::Rura::RegisterRuraTypes();
    engine::RegisterType<FrameworkBindings>();
    engine::RegisterType<ActivateOnStart>();
    engine::RegisterType<GameManager>();
    engine::RegisterType<KestwoldGames::Rura::StartupRura>();
}

}  // namespace QuivaneGames
