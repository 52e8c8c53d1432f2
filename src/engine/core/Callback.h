#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// Marks a callback that belongs to no object, as those of a class of static functions do.
inline constexpr struct NoReceiver {
} kNoReceiver;

/// The part of a Callback that does not depend on its arguments.
class CallbackBase {
public:
    /// True when a function is set and its receiver, if it has one, is alive.
    explicit operator bool() const { return IsSet() && (!HasReceiver() || mReceiver); }
    bool IsSet() const { return mFunctionType != nullptr; }
    bool HasReceiver() const { return mReceiver.WasSet(); }
    const Ref<Object>& Receiver() const { return mReceiver; }
    /// The function's type, for traces.
    std::string FunctionName() const { return IsSet() ? FullTypeName(*mFunctionType) : std::string(); }

protected:
    bool SameAs(const CallbackBase& other) const {
        return mReceiver.Identity() == other.mReceiver.Identity() && mPointer == other.mPointer &&
               mClosure == other.mClosure;
    }

    template <class Function>
    void Store(Function function) {
        mFunctionType = &typeid(Function);
        if constexpr (kIsPointer<Function>) {
            static_assert(sizeof function <= sizeof mPointer);
            std::memcpy(mPointer.data(), &function, sizeof function);
        } else {
            void (*release)(void*) = [](void* closure) { delete static_cast<Function*>(closure); };
            mClosure.reset(static_cast<void*>(new Function(std::move(function))), release);
        }
    }

    template <class Function>
    decltype(auto) Load() const {
        if constexpr (kIsPointer<Function>) {
            Function function;
            std::memcpy(&function, mPointer.data(), sizeof function);
            return Function(function);
        } else {
            return *static_cast<Function*>(mClosure.get());
        }
    }

    Ref<Object> mReceiver;

private:
    template <class Function>
    static constexpr bool kIsPointer =
        std::is_member_function_pointer_v<Function> || std::is_pointer_v<Function>;

    const std::type_info* mFunctionType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> mPointer{};
    std::shared_ptr<void> mClosure;
};

/// A function together with the object it belongs to. Calling one that is empty, or whose receiver
/// has been destroyed, does nothing; so a lambda may capture its receiver's `this`.
///
///     Callback<int> onRoll{this, &Dice::OnRoll};
///     Callback<int> onRoll{this, [this](int value) { Show(value); }};
///
/// Two callbacks are equal when receiver and function are. A lambda equals only its own copies.
template <class... Args>
class Callback : public CallbackBase {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Receiver, class Function>
    Callback(Receiver* receiver, Function function) {
        if (receiver) {
            mReceiver = receiver;
            Bind<Receiver>(std::move(function));
        }
    }

    template <class Receiver, class Function>
    Callback(const Ref<Receiver>& receiver, Function function)
        : Callback(receiver.Get(), std::move(function)) {}

    template <class Function>
    Callback(NoReceiver /*tag*/, Function function) {
        Bind<Object>(std::move(function));
    }

    /// The function may clear or replace the callback through which it was called.
    void operator()(const Args&... args) const {
        if (*this) {
            mCall(Callback(*this), args...);
        }
    }

    bool operator==(const Callback& other) const { return SameAs(other); }

private:
    template <class Receiver, class Function>
    void Bind(Function function) {
        Store(std::move(function));
        mCall = [](const Callback& self, const Args&... args) {
            if constexpr (std::is_member_function_pointer_v<Function>) {
                (static_cast<Receiver*>(self.mReceiver.Get())->*self.template Load<Function>())(args...);
            } else {
                self.template Load<Function>()(args...);
            }
        };
    }

    void (*mCall)(const Callback&, const Args&...) = nullptr;
};

}  // namespace engine
