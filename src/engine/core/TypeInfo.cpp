#include "engine/core/TypeInfo.h"

#include <map>
#include <typeindex>

namespace engine {
namespace {

struct Registry {
    std::unordered_map<std::type_index, TypeInfo> byType;
    std::multimap<std::string, const TypeInfo*, std::less<>> byName;
};

Registry& Types() {
    static auto* registry = new Registry;
    return *registry;
}

bool ReadField(const TypeInfo& type, void* instance, std::string_view name, const DataNode& node) {
    for (const FieldInfo& field : type.fields) {
        if (field.name == name) {
            field.operations->read(field.locate(instance, field.member), node);
            return true;
        }
    }
    return type.base && ReadField(*type.base, type.toBase(instance), name, node);
}

}  // namespace

const TypeInfo* TypeInfo::Find(std::string_view name) {
    // A struct in some field may share its short name with a component; only the latter is asked for.
    const auto [first, last] = Types().byName.equal_range(name);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second->create) {
            return entry->second;
        }
    }
    return first == last ? nullptr : first->second;
}

const TypeInfo* TypeInfo::Of(const Object& object) {
    const auto found = Types().byType.find(typeid(object));
    return found == Types().byType.end() ? nullptr : &found->second;
}

TypeInfo& TypeInfo::Declare(const std::type_info& type) {
    TypeInfo& info = Types().byType[type];
    info.name = ShortTypeName(type);
    Types().byName.emplace(info.name, &info);
    Types().byName.emplace(FullTypeName(type), &info);
    return info;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    return this == &other || (base && base->IsA(other));
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const MethodInfo& candidate : methods) {
        if (candidate.name == method) {
            return &candidate;
        }
    }
    return base ? base->FindMethod(method) : nullptr;
}

void TypeInfo::Read(void* instance, const DataNode& node) const {
    for (const auto& [field, value] : node.Members()) {
        if (!ReadField(*this, instance, field, value)) {
            value.Fail(name + " has no such field");
        }
    }
}

void TypeInfo::Copy(const void* from, void* to, const CloneMap& clones) const {
    void* source = const_cast<void*>(from);
    if (base) {
        base->Copy(toBase(source), toBase(to), clones);
    }
    for (const FieldInfo& field : fields) {
        field.operations->copy(field.locate(source, field.member), field.locate(to, field.member), clones);
    }
}

std::vector<std::pair<std::string_view, FieldValue>> TypeInfo::Inspect(const void* instance) const {
    void* source = const_cast<void*>(instance);
    auto values =
        base ? base->Inspect(toBase(source)) : std::vector<std::pair<std::string_view, FieldValue>>();
    for (const FieldInfo& field : fields) {
        values.emplace_back(field.name, field.operations->inspect(field.locate(source, field.member)));
    }
    return values;
}

}  // namespace engine
