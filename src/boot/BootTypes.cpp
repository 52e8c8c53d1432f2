#include "boot/BootTypes.h"

#include "boot/FrameworkBindings.h"
#include "rura/RuraTypes.h"

namespace QuivaneGames {

void RegisterBootTypes() {
    KestwoldGames::Rura::RegisterRuraTypes();
    engine::RegisterType<FrameworkBindings>();
}

}  // namespace QuivaneGames
