#include "diagnostics/DiagnosticsTypes.h"

#include "ui/UiTypes.h"
#include "diagnostics/logs/LogConsole.h"
#include "diagnostics/remote/CoralogixManager.h"
#include "diagnostics/remote/FlutterLogs.h"
#include "diagnostics/remote/LogDNA.h"
#include "diagnostics/remote/Loggly.h"

namespace QuivaneGames {

void RegisterDiagnosticsTypes() {
    RegisterUiTypes();
    engine::RegisterType<LogConsole>();
    engine::RegisterType<CoralogixManager>();
    engine::RegisterType<FlutterLogs>();
    engine::RegisterType<LogDNA>();
    engine::RegisterType<Loggly>();
}

}  // namespace QuivaneGames
