#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/Namespaces.h"
#include "foundation/json/JsonValue.h"
#include "foundation/time/DateTime.h"

namespace QuivaneGames {

/// The one table of a record's members, walked both to write and to read it. A record has the function:
///
///     void SM_Move::DescribeJson(JsonRecord& json) {
///         SM_PacketBase::DescribeJson(json);                       // the members of a base record
///         json.Member("user_id", userId)
///             .Member("color", color, QVStringEnumConverter{});    // by name; without it, by number
///     }
///
/// Make it virtual when the record is written through a reference to its base. A member is a bool, a number,
/// a text, an enumeration, a Vec2 or Vec3, a DateTime, a JsonValue (any JSON), another record, or a
/// std::optional, smart pointer, std::vector or text-keyed map of those. Members are written in table order,
/// and an absent one is left out. Reading keeps the value of a member that is missing or null in the text.
class JsonRecord {
public:
    template <class T>
    JsonRecord& Member(std::string_view name, T& value);

    /// A converter has `JsonValue Write(const T&) const` and `void Read(const JsonValue&, T&) const`.
    template <class T, class Converter>
    JsonRecord& Member(std::string_view name, T& value, const Converter& converter);

    bool IsReading() const { return mSource != nullptr; }

private:
    friend struct JsonConverter;

    /// Prepares to write. Raises JsonError for a record that refers back to itself.
    JsonRecord();
    explicit JsonRecord(const JsonValue& source);
    ~JsonRecord();

    using Step = void (*)(JsonValue* target, const JsonValue* source, void* value, const void* converter);

    /// Not a template, so that the many members of the many records share their bookkeeping.
    void Visit(std::string_view name, void* value, const void* converter, Step step);

    const JsonValue* mSource = nullptr;
    JsonValue::Object mWritten;
};

/// Converts between values and JSON the ordinary way. Errors are raised as JsonError and not logged.
struct JsonConverter {
    template <class T>
    static JsonValue Write(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (requires(T & record, JsonRecord & json) { record.DescribeJson(json); }) {
            JsonRecord json;
            const_cast<T&>(value).DescribeJson(json);  // The table only looks at the members when writing.
            return std::move(json.mWritten);
        } else if constexpr (std::is_pointer_v<T> ? std::is_convertible_v<T, std::string_view>
                                                  : std::is_convertible_v<const T&, JsonValue>) {
            return value;
        } else if constexpr (requires { value ? void(*value) : void(); }) {
            return value ? Write(*value) : JsonValue();
        } else if constexpr (requires { value.begin()->second; }) {
            JsonValue::Object members;
            for (const auto& [key, item] : value) {
                members.push_back({Write(key).ToString(), Write(item)});
            }
            return members;
        } else if constexpr (requires { value.begin(); }) {
            JsonValue::Array items;
            for (const auto& item : value) {
                items.push_back(Write<typename T::value_type>(item));
            }
            return items;
        } else {
            return WriteSpecial(value);
        }
    }

    template <class T>
    static void Read(const JsonValue& json, T& value) {
        if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> number{};
            Read(json, number);
            value = static_cast<T>(number);
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                             sizeof(T) < sizeof(std::int64_t)) {
            value = static_cast<T>(
                ReadInteger(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else if constexpr (requires(JsonRecord & record) { value.DescribeJson(record); }) {
            JsonRecord record(json);
            value.DescribeJson(record);
        } else if constexpr (requires { value.begin()->second; }) {
            ReadMap(json, value);
        } else {
            ReadSpecial(json, value);
        }
    }

private:
    static std::int64_t ReadInteger(const JsonValue& json, std::int64_t least, std::int64_t most);

    static JsonValue WriteSpecial(const engine::Vec2& vector);
    static JsonValue WriteSpecial(const engine::Vec3& vector);
    static JsonValue WriteSpecial(const DateTime& date);

    static void ReadSpecial(const JsonValue& json, bool& value);
    static void ReadSpecial(const JsonValue& json, std::int64_t& value);
    static void ReadSpecial(const JsonValue& json, std::uint64_t& value);
    static void ReadSpecial(const JsonValue& json, float& value);
    static void ReadSpecial(const JsonValue& json, double& value);
    static void ReadSpecial(const JsonValue& json, std::string& value);
    static void ReadSpecial(const JsonValue& json, JsonValue& value);
    static void ReadSpecial(const JsonValue& json, engine::Vec2& value);
    static void ReadSpecial(const JsonValue& json, engine::Vec3& value);
    static void ReadSpecial(const JsonValue& json, DateTime& value);

    template <class T>
    static void ReadSpecial(const JsonValue& json, std::optional<T>& value) {
        if (!json.IsNull()) {
            Read(json, value ? *value : value.emplace());
        }
    }

    template <class Pointer, class T = typename Pointer::element_type>
    static void ReadSpecial(const JsonValue& json, Pointer& value) {
        if (!json.IsNull()) {
            auto made = std::make_unique<std::remove_const_t<T>>();
            Read(json, *made);
            value = std::move(made);
        }
    }

    template <class T>
    static void ReadSpecial(const JsonValue& json, std::vector<T>& list) {
        const JsonValue::Array& items = json.AsArray();
        list.clear();
        for (std::size_t index = 0; index < items.size(); ++index) {
            try {
                T item{};
                Read(items[index], item);
                list.push_back(std::move(item));
            } catch (JsonError& error) {
                error.AddIndexToPath(index);
                throw;
            }
        }
    }

    template <class Map>
    static void ReadMap(const JsonValue& json, Map& map) {
        for (const JsonMember& member : json.AsObject()) {
            try {
                std::remove_cvref_t<decltype(map.begin()->first)> key{};
                Read(member.name, key);
                Read(member.value, map[key]);
            } catch (JsonError& error) {
                error.AddMemberToPath(member.name);
                throw;
            }
        }
    }
};

template <class T>
JsonRecord& JsonRecord::Member(std::string_view name, T& value) {
    return Member(name, value, JsonConverter{});
}

template <class T, class Converter>
JsonRecord& JsonRecord::Member(std::string_view name, T& value, const Converter& converter) {
    Visit(name, &value, &converter,
          [](JsonValue* target, const JsonValue* source, void* member, const void* with) {
              if (source != nullptr) {
                  static_cast<const Converter*>(with)->Read(*source, *static_cast<T*>(member));
              } else {
                  *target = static_cast<const Converter*>(with)->Write(*static_cast<const T*>(member));
              }
          });
    return *this;
}

}  // namespace QuivaneGames
