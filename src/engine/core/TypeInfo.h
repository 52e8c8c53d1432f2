#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Argument.h"
#include "engine/core/DataNode.h"

namespace engine {

/// From each object of a cloned tree to its clone.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// A field's value where it is a bool, a number, a text or an enumeration (given by name).
using FieldValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

/// What can be done with a value whose type is no longer known.
struct ValueOperations {
    void (*read)(void* value, const DataNode& node);
    void (*copy)(const void* from, void* to, const CloneMap& clones);
    FieldValue (*inspect)(const void* value);
};

struct FieldInfo {
    std::string_view name;
    const ValueOperations* operations = nullptr;
    /// Where the field lies in an instance of the class that described it.
    std::ptrdiff_t member = 0;
    void* (*locate)(void* instance, std::ptrdiff_t member) = nullptr;
};

struct MethodInfo {
    std::string_view name;
    std::function<void(Object& target, const Argument& argument)> Call;
    /// Reads a constant argument from scene data; null when the method can take none from there.
    Argument (*readArgument)(const DataNode& node) = nullptr;
};

/// The description of a class: drives loading, cloning, calls by name and field listings.
/// An `instance` is a pointer to exactly the described class.
struct TypeInfo {
    /// Without namespaces, as scene data spells it.
    std::string name;
    const TypeInfo* base = nullptr;
    void* (*toBase)(void* instance) = nullptr;
    /// Null for a class that is abstract or no Object.
    Ref<Object> (*create)() = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    /// Null for a class that has not been registered or used. Of two classes with one short name, the later
    /// one is found by its full name: "QuivaneGames.GameManager".
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Of(const Object& object);
    /// Makes the entry for a class, to be filled in by its Describe.
    static TypeInfo& Declare(const std::type_info& type);

    bool IsA(const TypeInfo& other) const;
    /// Looks in the bases too.
    const MethodInfo* FindMethod(std::string_view method) const;

    /// Sets the fields that `node` names; a name that is no field throws DataError.
    void Read(void* instance, const DataNode& node) const;
    /// Copies every field. References into the cloned tree are turned to the clones.
    void Copy(const void* from, void* to, const CloneMap& clones) const;
    /// Every field with its value, those of the bases first.
    std::vector<std::pair<std::string_view, FieldValue>> Inspect(const void* instance) const;
};

/// An object as the `instance` that its own TypeInfo expects.
inline void* InstanceOf(Object& object) {
    return dynamic_cast<void*>(&object);
}

}  // namespace engine
