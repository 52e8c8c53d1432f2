#pragma once

#include "app/BaseBehaviour.h"
#include "engine/core/Log.h"

namespace QuivaneGames {

/// The switches that the components which copy the engine's log have in common.
class LogListener : public BaseBehaviour {
public:
    static void Describe(engine::Type<LogListener>& type);

    /// Off when it wakes, the component destroys its own scene object.
    bool _EnableLog = true;
    bool _ShowLog = false;
    bool _ShowWarning = true;
    /// Errors, failed assertions and exceptions.
    bool _ShowError = true;
    bool _ShowStackTrace = true;

protected:
    /// While the logging gate's priority is Always, every kind passes.
    bool Passes(engine::LogKind kind) const;
};

}  // namespace QuivaneGames
