/*
 * Calls the methods that scene data bound to an event, working on its own copy of the list because
 * a method may replace the event's bindings.
 */
#include "engine/core/Event.h"

#include "engine/core/Type.h"

namespace engine {

void EventBase::InvokeBindings(std::vector<EventBinding> bindings, const Argument& firstValue) {
    for (const EventBinding& binding : bindings) {
        // Checked just before each call, since an earlier method may have destroyed this target.
        if (binding.target) {
            const Argument& argument = binding.argument.IsEmpty() ? firstValue : binding.argument;
            Guarded([&] { binding.method->Call(*binding.target, argument); });
        }
    }
}

}  // namespace engine
