#pragma once

#include <bit>
#include <string_view>
#include <type_traits>

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Values.h"

namespace engine {

/// What a class's `static void Describe(engine::Type<T>&)` fills in. Values.h lists the kinds of field.
///
///     type.Extends<BaseBehaviour>()
///         .Field("_FaceValues", &Dice::_FaceValues)
///         .Method("OnAnimDone", &Dice::OnAnimDone);
///
/// A class that adds neither fields nor methods needs no Describe of its own.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : mInfo(info) {}

    /// Names the direct base class, whose fields and methods this class then has too.
    template <class Base>
    Type& Extends() {
        mInfo.base = &TypeOf<Base>();
        mInfo.toBase = [](void* instance) -> void* { return static_cast<Base*>(static_cast<T*>(instance)); };
        return *this;
    }

    /// A member that scene data may set and cloning copies. The name must be a literal.
    template <class Value, class Owner>
    Type& Field(std::string_view name, Value Owner::*member) {
        const auto locate = [](void* instance, std::ptrdiff_t stored) -> void* {
            return &(static_cast<T*>(instance)->*std::bit_cast<Value Owner::*>(stored));
        };
        mInfo.fields.push_back(
            {name, &kValueOperations<Value>, std::bit_cast<std::ptrdiff_t>(member), locate});
        return *this;
    }

    /// A function that messages, delayed calls and events in scene data may call by name.
    template <class Result, class Owner>
    Type& Method(std::string_view name, Result (Owner::*method)()) {
        mInfo.methods.push_back({name, [method](Object& target, const Argument& /*ignored*/) {
                                     Run(target, [&] { return (static_cast<T&>(target).*method)(); });
                                 }});
        return *this;
    }

    template <class Result, class Owner, class Parameter>
    Type& Method(std::string_view name, Result (Owner::*method)(Parameter)) {
        using Value = std::remove_cvref_t<Parameter>;
        using Stored = std::conditional_t<std::is_same_v<Value, std::string_view>, std::string, Value>;
        const auto call = [method](Object& target, const Argument& argument) {
            Run(target, [&] { return (static_cast<T&>(target).*method)(argument.As<Stored>()); });
        };
        mInfo.methods.push_back({name, call, ArgumentReader<Stored>()});
        return *this;
    }

private:
    /// A method that is a routine is started; any other result is dropped.
    template <class Call>
    static void Run(Object& target, const Call& call) {
        if constexpr (std::is_same_v<decltype(call()), Routine>) {
            static_cast<T&>(target).StartRoutine(call());
        } else {
            static_cast<void>(call());
        }
    }

    template <class Value>
    static constexpr auto ArgumentReader() -> Argument (*)(const DataNode&) {
        if constexpr (std::is_arithmetic_v<Value> || std::is_enum_v<Value> || kIsRef<Value> ||
                      detail::HasReader<Value>) {
            return [](const DataNode& node) {
                Value value{};
                ReadData(value, node);
                return Argument(value);
            };
        } else {
            return nullptr;
        }
    }

    TypeInfo& mInfo;
};

namespace detail {

template <class T, class Describer>
void RunDescribe(Type<T>& type, void (*describe)(Type<Describer>&)) {
    if constexpr (std::is_same_v<T, Describer>) {
        describe(type);
    } else {
        type.template Extends<Describer>();
    }
}

}  // namespace detail

/// The description of T, made on first use.
template <class T>
const TypeInfo& TypeOf() {
    static TypeInfo* info = nullptr;
    if (!info) {
        info = &TypeInfo::Declare(typeid(T));
        if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>) {
            info->create = []() -> Ref<Object> { return Create<T>(); };
        }
        if constexpr (detail::Described<T>) {
            Type<T> type(*info);
            detail::RunDescribe(type, &T::Describe);
        }
    }
    return *info;
}

/// Lets scene data name the class T.
template <class T>
void RegisterType() {
    TypeOf<T>();
}

}  // namespace engine
