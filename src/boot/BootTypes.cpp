#include "boot/BootTypes.h"

#include "rura/RuraTypes.h"

namespace QuivaneGames {

void RegisterBootTypes() {
    KestwoldGames::Rura::RegisterRuraTypes();
}

}  // namespace QuivaneGames
