#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Argument.h"
#include "engine/core/Callback.h"
#include "engine/core/Log.h"

namespace engine {

struct MethodInfo;

/// A listener that scene data attached to an event: a described method of some object.
struct EventBinding {
    Ref<Object> target;
    const MethodInfo* method = nullptr;
    /// When empty, the method receives the event's first value.
    Argument argument;
};

/// The part of an Event that scene data sets and cloning copies.
class EventBase {
public:
    const std::vector<EventBinding>& Bindings() const { return mBindings; }
    void SetBindings(std::vector<EventBinding> bindings) { mBindings = std::move(bindings); }

protected:
    static void InvokeBindings(std::vector<EventBinding> bindings, const Argument& firstValue);

    std::vector<EventBinding> mBindings;
};

/// A list of callbacks. Listeners may add and remove listeners, or destroy the event's owner: each
/// Invoke walks a snapshot. An exception from one listener is logged and the others still run.
template <class... Args>
class Event : public EventBase {
public:
    void Add(Callback<Args...> listener) {
        std::erase_if(mListeners, [](const Callback<Args...>& held) { return !held; });
        mListeners.push_back(std::move(listener));
    }

    /// Removes the last-added equal listener, if there is one.
    void Remove(const Callback<Args...>& listener) {
        const auto found = std::find(mListeners.rbegin(), mListeners.rend(), listener);
        if (found != mListeners.rend()) {
            mListeners.erase(std::next(found).base());
        }
    }

    /// Removes the listeners that code added; those of scene data stay.
    void Clear() { mListeners.clear(); }
    bool IsEmpty() const { return mListeners.empty() && mBindings.empty(); }

    void Invoke(const Args&... args) const {
        const auto listeners = mListeners;
        if (!mBindings.empty()) {
            InvokeBindings(mBindings, FirstOf(args...));
        }
        for (const auto& listener : listeners) {
            Guarded([&] { listener(args...); });
        }
    }

private:
    static Argument FirstOf() { return {}; }

    template <class First, class... Rest>
    static Argument FirstOf(const First& first, const Rest&... /*rest*/) {
        if constexpr (std::is_copy_constructible_v<First>) {
            return first;
        } else {
            return {};
        }
    }

    std::vector<Callback<Args...>> mListeners;
};

}  // namespace engine
