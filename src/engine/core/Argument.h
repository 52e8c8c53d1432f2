#pragma once

#include <any>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

/// The optional value that goes with a call by name. Texts travel as std::string and objects as Ref.
class Argument {
public:
    Argument() = default;

    template <class T>
    requires(!std::same_as<T, Argument>) Argument(const T& value) {
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            mValue = std::string(value);
        } else if constexpr (kIsRef<T>) {
            mValue = value.template As<Object>();
        } else if constexpr (std::is_convertible_v<T, Object*>) {
            mValue = Ref<Object>(value);
        } else {
            mValue = value;
        }
    }

    bool IsEmpty() const { return !mValue.has_value(); }

    template <class T>
    bool Holds() const {
        return mValue.type() == typeid(T);
    }

    /// Throws std::bad_any_cast when the value is of another type.
    template <class T>
    T As() const {
        if constexpr (kIsRef<T>) {
            return std::any_cast<Ref<Object>>(mValue)
                .template As<std::remove_pointer_t<decltype(T().Get())>>();
        } else if constexpr (std::is_pointer_v<T>) {
            return As<Ref<std::remove_pointer_t<T>>>().Get();
        } else {
            return std::any_cast<T>(mValue);
        }
    }

private:
    std::any mValue;
};

}  // namespace engine
