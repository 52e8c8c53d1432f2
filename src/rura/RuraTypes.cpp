#include "rura/RuraTypes.h"

#include "diagnostics/DiagnosticsTypes.h"

namespace KestwoldGames::Rura {

void RegisterRuraTypes() {
    QuivaneGames::RegisterDiagnosticsTypes();
}

}  // namespace KestwoldGames::Rura
