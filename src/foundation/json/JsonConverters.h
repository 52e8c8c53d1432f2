#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "foundation/json/JsonRecord.h"
#include "foundation/text/EnumText.h"

namespace QuivaneGames {

/// An enumeration as its member's name. Reading ignores letter case, takes numbers too, and never fails:
/// what it cannot read is logged and gives the zero value, or none for an optional member.
class QVStringEnumConverter {
public:
    template <class E>
    JsonValue Write(E value) const {
        return NameOrNumber(EnumText::Write(value));
    }

    template <class E>
    JsonValue Write(const std::optional<E>& value) const {
        return value ? Write(*value) : JsonValue();
    }

    template <class E>
    void Read(const JsonValue& json, E& value) const {
        std::optional<E> parsed;
        Read(json, parsed);
        value = parsed.value_or(E{});
    }

    template <class E>
    void Read(const JsonValue& json, std::optional<E>& value) const {
        value = EnumText::TryParse<E>(json.ToString(), true);
        if (!value) {
            Report(typeid(E), json);
        }
    }

private:
    static JsonValue NameOrNumber(const std::string& text);
    static void Report(const std::type_info& type, const JsonValue& json);
};

/// A colour as six hexadecimal digits. Reading also takes RGB, RGBA and RRGGBBAA; anything else is logged
/// and leaves the member as it was.
class QVColorConverter {
public:
    JsonValue Write(const engine::Color& color) const;
    void Read(const JsonValue& json, engine::Color& color) const;
};

/// A date as text in a given pattern.
class DateFormatConverter {
public:
    explicit DateFormatConverter(std::string format) : mFormat(std::move(format)) {}

    JsonValue Write(DateTime date) const { return date.ToString(mFormat); }
    void Read(const JsonValue& json, DateTime& date) const;

private:
    std::string mFormat;
};

/// Reads a member that may be any record of the family T, whose DescribeJson is virtual. Writing is ordinary.
template <class T>
class JsonCreationConverter {
public:
    virtual ~JsonCreationConverter() = default;

    JsonValue Write(const std::shared_ptr<T>& record) const { return JsonConverter::Write(record); }

    void Read(const JsonValue& json, std::shared_ptr<T>& record) const {
        json.RequireObject();
        record = Create(json);
        if (record) {
            JsonConverter::Read(json, *record);
        }
    }

protected:
    /// Chooses and constructs the record that the object stands for; may give none.
    virtual std::shared_ptr<T> Create(const JsonValue& object) const = 0;
};

}  // namespace QuivaneGames
