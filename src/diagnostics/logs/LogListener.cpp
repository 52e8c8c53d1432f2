/*
 * Registers the shared log switches as fields of the component and decides by them which kinds of
 * log entry pass.
 */
#include "diagnostics/logs/LogListener.h"

#include "foundation/QzDebug.h"

namespace QuivaneGames {

void LogListener::Describe(engine::Type<LogListener>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_EnableLog", &LogListener::_EnableLog)
        .Field("_ShowLog", &LogListener::_ShowLog)
        .Field("_ShowWarning", &LogListener::_ShowWarning)
        .Field("_ShowError", &LogListener::_ShowError)
        .Field("_ShowStackTrace", &LogListener::_ShowStackTrace);
}

bool LogListener::Passes(engine::LogKind kind) const {
    if (!_EnableLog || QzDebug::mLogPriority == QzDebug::Priority::Always) {
        // Two cases meet here: a component that is off gives false, and one that is on while the
        // priority is Always gives true.
        return _EnableLog;
    }
    switch (kind) {
        case engine::LogKind::Info:
            return _ShowLog;
        case engine::LogKind::Warning:
            return _ShowWarning;
        default:
            return _ShowError;
    }
}

}  // namespace QuivaneGames
