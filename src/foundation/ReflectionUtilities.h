#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/text/Format.h"

namespace QuivaneGames {

/// Selects fields: it takes one of the two visibilities and one of the two kinds to match. The static
/// fields of base classes match only a flattened selection.
enum class FieldSelection { Public = 1, NonPublic = 2, Instance = 4, Static = 8, Flattened = 16 };
void IsFlagsEnum(FieldSelection);

/// A field's value, for code that does not know its type.
struct ReflectedValue {
    enum class Kind { Null, Plain, List, Dictionary, Record };

    template <class T>
    static ReflectedValue Of(const T& value);

    Kind kind = Kind::Null;
    /// The text form; for a collection or a record, the name of its class.
    std::string text{};
    /// A copy of a plain value, such as a number or a sprite's reference.
    std::any plain{};
    /// The texts of a dictionary's entries, or of a list's elements (without keys).
    std::vector<std::pair<std::string, std::string>> entries{};
    /// Dumps a record at a depth; valid as long as the record is.
    std::function<std::string(int)> writeFields{};
};

struct ReflectedField {
    std::string Name;
    FieldSelection flags;
    bool isConstant = false;
    bool isInherited = false;
    /// Takes a pointer to exactly the class that was asked for its fields.
    std::function<ReflectedValue(const void* instance)> GetValue{};
};

/// What a class's `static void DescribeFields(FieldTable<T>& table)` fills in:
///
///     table.Field("name", &Row::name).Field("mRank", &Row::mRank, FieldSelection::NonPublic);
template <class T>
class FieldTable {
public:
    static const std::vector<ReflectedField>& Fields() {
        static const std::vector<ReflectedField> fields = [] {
            FieldTable table;
            T::DescribeFields(table);
            return table.mFields;
        }();
        return fields;
    }

    template <class Value>
    FieldTable& Field(std::string name, Value T::*member,
                      FieldSelection visibility = FieldSelection::Public) {
        const auto get = [member](const void* self) {
            return ReflectedValue::Of(static_cast<const T*>(self)->*member);
        };
        return Add({std::move(name), visibility | FieldSelection::Instance, false, false, get});
    }

    /// A static member.
    template <class Value>
    FieldTable& Field(std::string name, const Value* member,
                      FieldSelection visibility = FieldSelection::Public) {
        const auto get = [member](const void* /*self*/) { return ReflectedValue::Of(*member); };
        return Add({std::move(name), visibility | FieldSelection::Static, false, false, get});
    }

    template <class Value>
    FieldTable& Constant(std::string name, const Value* member) {
        Field(std::move(name), member);
        mFields.back().isConstant = true;
        return *this;
    }

    template <class Base>
    FieldTable& Extends() {
        for (const ReflectedField& field : FieldTable<Base>::Fields()) {
            const auto get = [&field](const void* self) {
                return field.GetValue(static_cast<const Base*>(static_cast<const T*>(self)));
            };
            Add({field.Name, field.flags, field.isConstant, true, get});
        }
        return *this;
    }

private:
    FieldTable& Add(ReflectedField field) {
        mFields.push_back(std::move(field));
        return *this;
    }

    std::vector<ReflectedField> mFields;
};

/// Lists and dumps the fields of classes that have a FieldTable.
class ReflectionUtilities {
public:
    using Fields = std::vector<ReflectedField>;

    /// The selected fields and then all public ones, so a selected public field comes twice.
    template <class T>
    static Fields GetFields(FieldSelection selection = FieldSelection::NonPublic | FieldSelection::Instance) {
        return SelectAndAddPublic(FieldTable<T>::Fields(), selection);
    }

    template <class T>
    static Fields GetConstants() {
        Fields constants = FieldTable<T>::Fields();
        std::erase_if(constants, [](const ReflectedField& field) { return !field.isConstant; });
        return constants;
    }

    /// A "name:value" line for every field, or with `recursive` as WriteFields; none without any fields.
    template <class T>
    static std::optional<std::string> GetInstanceValues(const T& object, bool recursive = false) {
        return recursive ? WriteFields(object, 0) : ListValues(FieldTable<T>::Fields(), &object);
    }

    /// Dumps the instance fields, and those of the records they hold down to depth 5.
    template <class T>
    static std::string WriteFields(const T& object, int depth) {
        return Dump(FieldTable<T>::Fields(), &object, depth);
    }

    /// A dictionary or a list under a heading; the empty text for anything else.
    static std::string Printable(const ReflectedValue& value, const std::string& name);

private:
    static Fields SelectAndAddPublic(const Fields& fields, FieldSelection selection);
    static std::optional<std::string> ListValues(const Fields& fields, const void* object);
    static std::string Dump(const Fields& fields, const void* object, int depth);
};

template <class T>
ReflectedValue ReflectedValue::Of(const T& value) {
    constexpr bool kIsText = std::is_convertible_v<const T&, std::string_view>;
    ReflectedValue reflected{Kind::Plain, engine::FullTypeName(typeid(T))};
    if constexpr (requires { &T::DescribeFields; }) {
        reflected.kind = Kind::Record;
        reflected.writeFields = [&value](int depth) {
            return ReflectionUtilities::WriteFields(value, depth);
        };
    } else if constexpr (!kIsText && requires { value.begin()->second; }) {
        reflected.kind = Kind::Dictionary;
        for (const auto& [key, item] : value) {
            reflected.entries.emplace_back(Of(key).text, Of(item).text);
        }
    } else if constexpr (!kIsText && requires { value.begin(); }) {
        reflected.kind = Kind::List;
        for (const auto& item : value) {
            reflected.entries.emplace_back("", Of(item).text);
        }
    } else if constexpr (requires { value.WasSet(); }) {
        reflected = value ? ReflectedValue{Kind::Plain, ToText(value), value} : ReflectedValue();
    } else if constexpr (!kIsText && requires { *value; }) {
        reflected = value ? Of(*value) : ReflectedValue();
    } else {
        reflected.text = ToText(value);
        reflected.plain = value;
    }
    return reflected;
}

}  // namespace QuivaneGames
