#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Malformed JSON, or a value of a kind that its target cannot hold.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    /// Where it happened, such as "players[2].id"; empty at the top level.
    const std::string& Path() const { return mPath; }
    /// The innermost member being handled; empty when none.
    const std::string& Member() const { return mMember; }

    /// Called by each level that the error passes on its way out.
    void AddMemberToPath(std::string_view name);
    void AddIndexToPath(std::size_t index);

private:
    void Prepend(std::string step);

    std::string mPath;
    std::string mMember;
};

struct JsonMember;

/// Any JSON value. Objects keep the order of their members, and 64-bit integers are exact.
///
///     JsonValue event = JsonValue::Object{{"name", "roll"}, {"value", 6}};
///     event["seats"] = JsonValue::Array{1, 3};
class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<JsonMember>;

    /// Deeper nesting is refused, when reading and when writing.
    static constexpr int kMaxDepth = 64;

    // Implicit on purpose: a literal stands for its JSON value.
    // NOLINTBEGIN(google-explicit-constructor)
    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(bool value);
    JsonValue(std::int64_t value);
    JsonValue(std::uint64_t value);
    template <std::integral T>
    JsonValue(T value)
        : JsonValue(
              static_cast<std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>>(value)) {}
    /// Keeps the float's shortest decimal form: 0.1f is written as 0.1.
    JsonValue(float value);
    JsonValue(double value);
    JsonValue(const char* text);
    JsonValue(std::string text);
    JsonValue(std::string_view text);
    JsonValue(Array items);
    JsonValue(Object members);
    // NOLINTEND(google-explicit-constructor)

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    /// Raises JsonError without logging it; ExtensionMethods::FromJson<JsonValue> also logs.
    static JsonValue Parse(std::string_view text);

    /// Compact JSON text. A real number has its shortest exact form, and one that is not finite is null.
    std::string Dump() const;
    /// A text without its quotes, null as the empty text, anything else as JSON.
    std::string ToString() const;

    bool IsNull() const;
    bool IsBool() const;
    bool IsInteger() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    /// Scalars convert where nothing is lost ("12" and 12.0 read as 12, and 12 as "12"), because peers
    /// quote their numbers freely. Everything else raises JsonError.
    bool AsBool() const;
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    double AsDouble() const;
    std::string AsString() const;
    const Array& AsArray() const;
    const Object& AsObject() const;
    void RequireObject() const;

    /// The member of exactly that name; null when there is none or this is not an object.
    const JsonValue* Find(std::string_view name) const;
    /// The member, added as null when missing. A null value first becomes an object.
    JsonValue& operator[](std::string_view name);

    bool operator==(const JsonValue& other) const;

private:
    [[noreturn]] void RaiseWrongKind(std::string_view wanted) const;

    std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object>
        mValue;
};

struct JsonMember {
    std::string name;
    JsonValue value;

    bool operator==(const JsonMember& other) const = default;
};

}  // namespace QuivaneGames
