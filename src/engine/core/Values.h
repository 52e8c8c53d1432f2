#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Curve.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

// How each kind of field is read from scene data and copied into a clone:
//
//   bool, numbers, std::string    as in JSON
//   enumeration                   "Name" or a number
//   Vec2, Vec3, Vec4, Rect        [x, y, ...]; one number stands for all components of a vector
//   Color, Color32                "#rrggbb", "#rrggbbaa" or [r, g, b, a] from 0 to 1
//   Curve                         see Curve.h
//   Ref<T>                        a path (see scene/SceneData.h) or null
//   Event<...>                    one binding or a list of them, each "path:Method" or
//                                 {"target": path, "method": name, "argument": value}
//   a struct with Describe        {"field": value, ...}
//   vector, optional, map by text of any of these
//
// Any other type joins in by declaring `void ReadValue(T&, const engine::DataNode&)` beside itself;
// a struct with Describe can do so too, to accept a shorthand.

namespace engine {

template <class T>
const TypeInfo& TypeOf();

void ReadValue(bool& value, const DataNode& node);
void ReadValue(std::string& value, const DataNode& node);
void ReadValue(Vec2& value, const DataNode& node);
/// Two numbers leave z as it is.
void ReadValue(Vec3& value, const DataNode& node);
void ReadValue(Vec4& value, const DataNode& node);
void ReadValue(Rect& value, const DataNode& node);
void ReadValue(Color& value, const DataNode& node);
void ReadValue(Color32& value, const DataNode& node);
void ReadValue(Curve& value, const DataNode& node);
void ReadValue(EventBase& value, const DataNode& node);

namespace detail {

long long ReadEnum(const DataNode& node, std::span<const EnumEntry> entries);
Ref<Object> Remapped(const Ref<Object>& original, const CloneMap& clones);
void CopyBindings(const EventBase& from, EventBase& to, const CloneMap& clones);

template <class T, template <class...> class Template>
inline constexpr bool kIsInstance = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIsInstance<Template<Args...>, Template> = true;

template <class T>
concept Described = requires {
    &T::Describe;
};
template <class T>
concept Map = requires {
    typename T::mapped_type;
};
template <class T>
concept HasReader = requires(T& value, const DataNode& node) {
    ReadValue(value, node);
};

template <class R>
using Pointee = std::remove_pointer_t<decltype(R().Get())>;

}  // namespace detail

template <class T>
void ReadData(T& value, const DataNode& node) {
    if constexpr (detail::HasReader<T>) {
        ReadValue(value, node);
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(detail::ReadEnum(node, EnumEntries<T>()));
    } else if constexpr (std::is_integral_v<T>) {
        const long long whole = node.Integer();
        if (!std::in_range<T>(whole)) {
            node.Fail(std::to_string(whole) + " is out of range");
        }
        value = static_cast<T>(whole);
    } else if constexpr (std::is_same_v<T, float>) {
        value = node.Float();
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(node.Number());
    } else if constexpr (kIsRef<T>) {
        using Target = detail::Pointee<T>;
        const auto accepts = [](const Object& object) {
            return dynamic_cast<const Target*>(&object) != nullptr;
        };
        value = node.Link({typeid(Target), accepts, std::is_base_of_v<Asset, Target>}).template As<Target>();
    } else if constexpr (detail::kIsInstance<T, std::optional>) {
        value.reset();
        if (!node.IsNull()) {
            ReadData(value.emplace(), node);
        }
    } else if constexpr (detail::kIsInstance<T, std::vector>) {
        value.clear();
        for (const DataNode& item : node.Items()) {
            typename T::value_type element{};
            ReadData(element, item);
            value.push_back(std::move(element));
        }
    } else if constexpr (detail::Map<T>) {
        value.clear();
        for (const auto& [key, member] : node.Members()) {
            ReadData(value[key], member);
        }
    } else {
        static_assert(detail::Described<T>, "a field's type needs Describe or ReadValue");
        TypeOf<T>().Read(&value, node);
    }
}

template <class T>
void CopyData(const T& from, T& to, const CloneMap& clones) {
    if constexpr (kIsRef<T>) {
        to = detail::Remapped(from.template As<Object>(), clones).template As<detail::Pointee<T>>();
    } else if constexpr (std::is_base_of_v<EventBase, T>) {
        detail::CopyBindings(from, to, clones);
    } else if constexpr (detail::kIsInstance<T, std::optional>) {
        to.reset();
        if (from) {
            CopyData(*from, to.emplace(), clones);
        }
    } else if constexpr (detail::kIsInstance<T, std::vector>) {
        to.clear();
        for (const auto& item : from) {
            typename T::value_type element{};
            CopyData<typename T::value_type>(item, element, clones);
            to.push_back(std::move(element));
        }
    } else if constexpr (detail::Map<T>) {
        to.clear();
        for (const auto& [key, item] : from) {
            CopyData(item, to[key], clones);
        }
    } else if constexpr (detail::Described<T>) {
        TypeOf<T>().Copy(&from, &to, clones);
    } else {
        to = from;
    }
}

template <class T>
FieldValue InspectData([[maybe_unused]] const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return std::string(EnumName(value));
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else {
        return {};
    }
}

template <class T>
inline constexpr ValueOperations kValueOperations{
    [](void* value, const DataNode& node) { ReadData(*static_cast<T*>(value), node); },
    [](const void* from, void* to, const CloneMap& clones) {
        CopyData(*static_cast<const T*>(from), *static_cast<T*>(to), clones);
    },
    [](const void* value) { return InspectData(*static_cast<const T*>(value)); },
};

}  // namespace engine
