#pragma once

#include <any>
#include <map>
#include <typeindex>
#include <vector>

#include "engine/core/Callback.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::IOC {

/// The values of a dispatch, keyed by their declared types.
using InjectionValues = std::map<std::type_index, std::any>;

/// What all signals have in common: the last values, the switches and the command binders' hooks.
class AbstractSignal : public engine::Object {
public:
    using Hook = engine::Callback<AbstractSignal&>;

    /// Of two values of one type only the later is kept.
    InjectionValues InjectionBindings;

    /// True when the signal is *not* pooled.
    bool Pooling() const { return NoPooling; }
    /// Each dispatch then runs fresh instances of the signal's commands.
    void DoNotPool() { NoPooling = true; }

    /// A muted signal ignores Dispatch entirely.
    void Mute() { IsMuted = true; }
    void UnMute() { IsMuted = false; }

    bool DebugLogsOn() const;
    AbstractSignal& EnableDebugLogs();
    AbstractSignal& DisableDebugLogs();

    /// Hooks run after the plain listeners.
    void AddReferencedListener(Hook handler);
    void RemoveReferencedListener(const Hook& handler);

protected:
    template <class T>
    void AddInjectionBinding() {
        InjectionBindings.try_emplace(typeid(T), std::in_place_type<T>);
    }

    template <class Listener>
    static void RemoveLast(std::vector<Listener>& listeners, const Listener& listener) {
        for (auto held = listeners.end(); held != listeners.begin();) {
            if (*--held == listener) {
                listeners.erase(held);
                return;
            }
        }
    }

    void OnDispatch();
    void TraceChange(const char* operation, int arity, const engine::CallbackBase& listener,
                     std::size_t count) const;
    void TraceDispatch(int arity, std::size_t count) const;
    /// False for a listener without a living receiver.
    bool ShouldCall(int arity, const engine::CallbackBase& listener) const;

    bool IsMuted = false;
    bool NoPooling = false;
    bool DebugLogs = false;

private:
    std::vector<Hook> onTriggerReferenced;
};

/// An event that crosses components. Each is a class of its own, bound once and shared by injection:
///
///     struct SigShowToast : Signal<std::string, bool, ToastLength> {};
///
/// Dispatch is synchronous and catches nothing. It calls the listeners that were there when it began,
/// then starts the commands bound to the signal. A listener without a living receiver is skipped.
template <class... Values>
class Signal : public AbstractSignal {
public:
    using Listener = engine::Callback<Values...>;

    Signal() { (AddInjectionBinding<Values>(), ...); }

    void AddListener(const Listener& listener) {
        // Listeners of destroyed objects would otherwise pile up from match to match.
        std::erase_if(mEvent, [](const Listener& held) { return held.HasReceiver() && !held; });
        mEvent.push_back(listener);
        TraceChange("AddListener", kArity, listener, mEvent.size());
    }

    /// Removes the last-added equal listener.
    void RemoveListener(const Listener& listener) {
        RemoveLast(mEvent, listener);
        TraceChange("RemoveListener", kArity, listener, mEvent.size());
    }

    /// The values are copies, so a listener may change or destroy what they were taken from.
    void Dispatch(Values... values) {
        if (IsMuted) {
            return;
        }
        (InjectionBindings[typeid(Values)].template emplace<Values>(values), ...);
        if (!mEvent.empty()) {
            TraceDispatch(kArity, mEvent.size());
            for (const Listener& listener : std::vector(mEvent)) {
                if (ShouldCall(kArity, listener)) {
                    listener(values...);
                }
            }
        }
        OnDispatch();
    }

private:
    static constexpr int kArity = sizeof...(Values);

    std::vector<Listener> mEvent;
};

}  // namespace QuivaneGames::IOC
