/*
 * Registers the component types of the diagnostics consoles, log senders and tools with the
 * engine, in one call that registers the UI's types first.
 */
#include "diagnostics/DiagnosticsTypes.h"

#include "diagnostics/console/CacheConsole.h"
#include "diagnostics/console/DebugConsole.h"
#include "diagnostics/console/UiConsole.h"
#include "diagnostics/logs/LogConsole.h"
#include "diagnostics/remote/CoralogixManager.h"
#include "diagnostics/remote/FlutterLogs.h"
#include "diagnostics/remote/LogDNA.h"
#include "diagnostics/remote/Loggly.h"
#include "diagnostics/tools/ShowTouches.h"
#include "diagnostics/tools/UiAPISimulator.h"
#include "diagnostics/tools/UiDebugInfo.h"
#include "diagnostics/tools/UiDebugMask.h"
#include "ui/UiTypes.h"

namespace QuivaneGames {

void RegisterDiagnosticsTypes() {
    RegisterUiTypes();
    // RegisterType is a template call on the class itself, so a new entry also needs its header in
    // the list above.
    engine::RegisterType<LogConsole>();
    engine::RegisterType<CoralogixManager>();
    engine::RegisterType<FlutterLogs>();
    engine::RegisterType<LogDNA>();
    engine::RegisterType<Loggly>();
    engine::RegisterType<CacheConsole>();
    engine::RegisterType<DebugConsole>();
    engine::RegisterType<UiConsole>();
    engine::RegisterType<ShowTouches>();
    // TouchItem, like UiAPISimulatorItem below, has no header named after it in the list above; it
    // arrives with another one.
    engine::RegisterType<TouchItem>();
    engine::RegisterType<KestwoldGames::UiAPISimulator>();
    engine::RegisterType<KestwoldGames::UiAPISimulatorItem>();
    engine::RegisterType<UiDebugInfo>();
    engine::RegisterType<KestwoldGames::Rura::UiRuraDebugInfo>();
    engine::RegisterType<UiDebugMask>();
}

}  // namespace QuivaneGames
