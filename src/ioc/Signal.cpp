/*
 * Holds the part of a signal that does not depend on its value types: the command hooks and the
 * tracing. The typed Dispatch stores the values in InjectionBindings, calls the listeners that
 * ShouldCall accepts, and runs OnDispatch last. A hook therefore gets only the signal and can read
 * the current values from it.
 */
#include "ioc/Signal.h"

#include "foundation/QzDebug.h"

namespace QuivaneGames::IOC {

using engine::Log;

bool AbstractSignal::DebugLogsOn() const {
    return DebugLogs || QzDebug::CanLog(QzDebug::Mask::IOC);
}

AbstractSignal& AbstractSignal::EnableDebugLogs() {
    DebugLogs = true;
    return *this;
}

AbstractSignal& AbstractSignal::DisableDebugLogs() {
    DebugLogs = false;
    return *this;
}

// Hooks that test false are dropped only here, so the list is compacted when one is added, not
// during a dispatch.
void AbstractSignal::AddReferencedListener(Hook handler) {
    std::erase_if(onTriggerReferenced, [](const Hook& hook) { return !hook; });
    onTriggerReferenced.push_back(std::move(handler));
}

void AbstractSignal::RemoveReferencedListener(const Hook& handler) {
    RemoveLast(onTriggerReferenced, handler);
}

// Iterates over a copy, because a hook may add or remove hooks while it runs. One removed midway
// is still called in this dispatch, and one added waits for the next.
void AbstractSignal::OnDispatch() {
    for (const Hook& hook : std::vector(onTriggerReferenced)) {
        hook(*this);
    }
}

void AbstractSignal::TraceChange(const char* operation, int arity, const engine::CallbackBase& listener,
                                 std::size_t count) const {
    if (DebugLogsOn()) {
        const std::string receiver = listener.Receiver() ? listener.Receiver()->ToString() : "";
        Log::Info(Format("{0}<{1}>: ", operation, arity) + Format("{0} -> {1} : {2}, Listeners: {3}",
                                                                  ToString(), receiver,
                                                                  listener.FunctionName(), count));
    }
}

void AbstractSignal::TraceDispatch(int arity, std::size_t count) const {
    if (DebugLogsOn()) {
        Log::Info(Format("Dispatch<{0}> {1} has {2} listeners", arity, ToString(), count));
    }
}

// The result is the same with logs on or off. The receiver is dereferenced only in the last
// branch, after both checks have passed.
bool AbstractSignal::ShouldCall(int arity, const engine::CallbackBase& listener) const {
    if (DebugLogsOn()) {
        if (!listener.HasReceiver()) {
            Log::Warning(Format("{0}:delegate or target is null", ToString()));
        } else if (!listener) {
            Log::Warning(Format("{0}:Target object is null for : {1}", ToString(), listener.FunctionName()));
        } else {
            Log::Info(Format("Dispatch<{0}> Invoking :{1}::{2}", arity, listener.Receiver()->ToString(),
                             listener.FunctionName()));
        }
    }
    return listener.HasReceiver() && listener;
}

}  // namespace QuivaneGames::IOC
