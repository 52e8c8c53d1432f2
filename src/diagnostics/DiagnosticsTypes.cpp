#include "diagnostics/DiagnosticsTypes.h"

#include "ui/UiTypes.h"

namespace QuivaneGames {

void RegisterDiagnosticsTypes() {
    RegisterUiTypes();
}

}  // namespace QuivaneGames
