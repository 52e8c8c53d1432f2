/*
 * Stores JSON values, parses them from text and prints them again. Parse mends broken surrogate
 * escapes, then lets the library's event parser drive ValueBuilder, which assembles the tree on a
 * stack of open containers without a library document in between. Dump walks the finished tree
 * recursively. The As methods convert between kinds and end in RaiseWrongKind when they cannot,
 * and the JsonError raised there collects its path from the callers it passes through.
 */
#include "foundation/json/JsonValue.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

using Document = nlohmann::json;

/// A backslash, "u" and four hexadecimal digits.
constexpr std::size_t kEscapeLength = 6;

/// Builds the value straight from the parser's events, and stops absurd nesting before it is built.
class ValueBuilder : public nlohmann::json_sax<Document> {
public:
    // Moves the result out, so it can be taken only once, after parsing has ended.
    JsonValue TakeResult() { return std::move(mResult); }

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& /*value*/) override { return false; }
    bool start_object(std::size_t /*size*/) override { return Open(); }
    bool start_array(std::size_t /*size*/) override { return Open(); }
    // The argument is evaluated before the call, so the finished container is already off the
    // stack when Add looks for its parent.
    bool end_object() override { return Add(Close().members); }
    bool end_array() override { return Add(Close().items); }

    bool key(string_t& name) override {
        // The member is added with a null value, which the next Add on this level replaces.
        mOpen.back().members.push_back({std::move(name), {}});
        return true;
    }

    // Errors end up in uploaded logs, so none quotes the input: it may hold a session cookie.
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const Document::exception& /*error*/) override {
        throw JsonError(fmt::format("The text is not valid JSON at position {}.", position));
    }

private:
    // An object or array whose end has not been reached. Its kind is not stored: the closing event
    // picks the list to use, which is how {} and [] stay distinct although both lists are empty.
    struct Container {
        JsonValue::Array items;
        JsonValue::Object members;
    };

    bool Open() {
        // At most 64 containers can be open, so the 65th opening bracket raises. This also bounds
        // the recursion of AppendText over a parsed value.
        if (mOpen.size() >= JsonValue::kMaxDepth) {
            throw JsonError(fmt::format("The nesting is deeper than {} levels.", JsonValue::kMaxDepth));
        }
        mOpen.emplace_back();
        return true;
    }

    Container Close() {
        Container closed = std::move(mOpen.back());
        mOpen.pop_back();
        return closed;
    }

    // Places a finished value: as the result when nothing is open, otherwise in the innermost
    // container. For {"a":[1,2]}, 1 and 2 go to the array's items, the closed array becomes the
    // value of member a, and the closed object finds the stack empty and becomes the result.
    bool Add(JsonValue value) {
        if (mOpen.empty()) {
            // Inside an object, key has run before any value arrives, so an empty member list here
            // means an array.
            mResult = std::move(value);
        } else if (mOpen.back().members.empty()) {
            mOpen.back().items.push_back(std::move(value));
        } else {
            mOpen.back().members.back().value = std::move(value);
        }
        return true;
    }

    std::vector<Container> mOpen;
    JsonValue mResult;
};

enum class Surrogate { None, High, Low };

/// Which half of a surrogate pair the escape at the start of `text` stands for.
Surrogate SurrogateAt(std::string_view text) {
    // Stays 0, and so gives None, when the text is too short or is no such escape. A bad digit
    // ends the parse after at most three digits, which is at most 0xFFF and also below the
    // surrogate range.
    unsigned unit = 0;
    if (text.size() >= kEscapeLength && text.starts_with("\\u")) {
        std::from_chars(text.data() + 2, text.data() + kEscapeLength, unit, 16);
    }
    if (unit < 0xD800 || unit > 0xDFFF) {
        return Surrogate::None;
    }
    return unit < 0xDC00 ? Surrogate::High : Surrogate::Low;
}

/// A peer that cuts a player's name in the middle of an emoji sends half a surrogate pair, for which the
/// parser would refuse the whole message. Each such half becomes the replacement character.
std::string WithoutLoneSurrogates(std::string_view text) {
    std::string mended(text);
    // Stepping by two skips the escaped character, so the second backslash of an escaped backslash
    // is not taken for the start of a new escape.
    for (std::size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at + 2)) {
        const Surrogate half = SurrogateAt(text.substr(at));
        // A high half was found only if six characters are present, so this substr cannot start
        // beyond the end.
        if (half == Surrogate::High && SurrogateAt(text.substr(at + kEscapeLength)) == Surrogate::Low) {
            // Moves to the low half, and the loop's step then passes it. Otherwise it would be met
            // again on its own and replaced.
            at += kEscapeLength;
        } else if (half != Surrogate::None) {
            // The replacement is as long as the escape, so offsets in the original text still
            // match the copy, and so do the positions in parse errors.
            mended.replace(at, kEscapeLength, "\\uFFFD");
        }
    }
    return mended;
}

std::string Quoted(const std::string& text) {
    // Bytes that are not valid UTF-8 become the replacement character; by default the library
    // would throw on them.
    return Document(text).dump(-1, ' ', false, Document::error_handler_t::replace);
}

/// Not the parser library's form, which is not always the shortest: it has 0.0006489999999999999 for
/// 0.000649.
std::string RealText(double number) {
    if (!std::isfinite(number)) {
        return "null";
    }
    const std::string text = fmt::format("{}", number);
    // A whole number such as 2.0 formats as "2". The added ".0" makes it parse as a real number
    // again, and 1e+20 is left alone because of its exponent.
    return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
}

std::string ScalarText(const JsonValue& value) {
    if (value.IsInteger()) {
        // Integers fill either the signed or the unsigned alternative. Negative ones are always
        // signed, and AsUInt64 covers the others, including those above the signed maximum.
        return value.AsDouble() < 0 ? std::to_string(value.AsInt64()) : std::to_string(value.AsUInt64());
    }
    if (value.IsNumber()) {
        return RealText(value.AsDouble());
    }
    if (value.IsBool()) {
        return value.AsBool() ? "true" : "false";
    }
    return value.IsString() ? Quoted(value.AsString()) : "null";
}

void AppendText(const JsonValue& value, std::string& text) {
    std::string_view separator;
    if (value.IsObject()) {
        text += '{';
        for (const JsonMember& member : value.AsObject()) {
            // The separator is empty for the first member and a comma from then on, so no comma
            // has to be removed at the end.
            text.append(std::exchange(separator, ",")).append(Quoted(member.name)).append(":");
            AppendText(member.value, text);
        }
        text += '}';
    } else if (value.IsArray()) {
        text += '[';
        for (const JsonValue& item : value.AsArray()) {
            text += std::exchange(separator, ",");
            AppendText(item, text);
        }
        text += ']';
    } else {
        text += ScalarText(value);
    }
}

}  // namespace

void JsonError::AddMemberToPath(std::string_view name) {
    // Levels report from the inside out, so the first name to arrive is the innermost member and
    // later ones must not replace it.
    if (mMember.empty()) {
        mMember = name;
    }
    Prepend(std::string(name));
}

void JsonError::AddIndexToPath(std::size_t index) {
    Prepend(fmt::format("[{}]", index));
}

void JsonError::Prepend(std::string step) {
    // An index attaches without a dot. The steps id, [2] and players give "id", then "[2].id",
    // then "players[2].id".
    const bool needsDot = !mPath.empty() && mPath.front() != '[';
    mPath = std::move(step) + (needsDot ? "." : "") + mPath;
}

JsonValue::JsonValue() = default;
JsonValue::JsonValue(std::nullptr_t) {}
JsonValue::JsonValue(bool value) : mValue(value) {}
JsonValue::JsonValue(std::int64_t value) : mValue(value) {}
JsonValue::JsonValue(double value) : mValue(value) {}
// Goes through the decimal text because plain widening would turn 0.1f into 0.10000000149011612.
// Widening remains the fallback when the text does not parse.
JsonValue::JsonValue(float value)
    : mValue(Strings::TryParse<double>(fmt::format("{}", value)).value_or(value)) {}
JsonValue::JsonValue(const char* text) : mValue(std::string(text)) {}
JsonValue::JsonValue(std::string text) : mValue(std::move(text)) {}
JsonValue::JsonValue(std::string_view text) : mValue(std::string(text)) {}
JsonValue::JsonValue(Array items) : mValue(std::move(items)) {}
JsonValue::JsonValue(Object members) : mValue(std::move(members)) {}

// An integer has one representation, so that equal numbers compare equal.
JsonValue::JsonValue(std::uint64_t value) : mValue(value) {
    // The unsigned alternative is left only with numbers above the signed 64-bit maximum.
    if (std::in_range<std::int64_t>(value)) {
        mValue = static_cast<std::int64_t>(value);
    }
}

// These are defaulted here because JsonMember is still incomplete inside the class in the header.
JsonValue::JsonValue(const JsonValue& other) = default;
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue& other) = default;
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

bool JsonValue::operator==(const JsonValue& other) const {
    // The kind counts, so 1 and 1.0 differ, and so does member order: {"a":1,"b":2} is not equal
    // to {"b":2,"a":1}.
    return mValue == other.mValue;
}

JsonValue JsonValue::Parse(std::string_view text) {
    ValueBuilder builder;
    // The returned flag is not needed, since parse_error throws on malformed text.
    Document::sax_parse(WithoutLoneSurrogates(text), &builder);
    return builder.TakeResult();
}

std::string JsonValue::Dump() const {
    std::string text;
    AppendText(*this, text);
    return text;
}

std::string JsonValue::ToString() const {
    if (IsNull()) {
        return {};
    }
    return IsString() ? std::get<std::string>(mValue) : Dump();
}

bool JsonValue::IsNull() const {
    return std::holds_alternative<std::nullptr_t>(mValue);
}

bool JsonValue::IsBool() const {
    return std::holds_alternative<bool>(mValue);
}

bool JsonValue::IsInteger() const {
    return std::holds_alternative<std::int64_t>(mValue) || std::holds_alternative<std::uint64_t>(mValue);
}

bool JsonValue::IsNumber() const {
    return IsInteger() || std::holds_alternative<double>(mValue);
}

bool JsonValue::IsString() const {
    return std::holds_alternative<std::string>(mValue);
}

bool JsonValue::IsArray() const {
    return std::holds_alternative<Array>(mValue);
}

bool JsonValue::IsObject() const {
    return std::holds_alternative<Object>(mValue);
}

bool JsonValue::AsBool() const {
    if (IsBool()) {
        return std::get<bool>(mValue);
    }
    // Any integer but 0 is true; a real number, even 1.0, raises.
    if (IsInteger()) {
        return AsDouble() != 0;
    }
    if (const auto parsed = IsString() ? Strings::TryParse<bool>(ToString()) : std::nullopt) {
        return *parsed;
    }
    RaiseWrongKind("a boolean");
}

std::int64_t JsonValue::AsInt64() const {
    constexpr double kLargestExactDouble = 9007199254740992.0;
    if (const auto* integer = std::get_if<std::int64_t>(&mValue)) {
        return *integer;
    }
    const auto* real = std::get_if<double>(&mValue);
    // Accepts whole numbers up to 2 to the 53rd, beyond which doubles no longer hold every
    // integer. NaN fails the first comparison and infinity the second.
    if (real != nullptr && std::trunc(*real) == *real && std::abs(*real) <= kLargestExactDouble) {
        return static_cast<std::int64_t>(*real);
    }
    if (const auto parsed = IsString() ? Strings::TryParse<std::int64_t>(ToString()) : std::nullopt) {
        return *parsed;
    }
    RaiseWrongKind("an integer");
}

std::uint64_t JsonValue::AsUInt64() const {
    if (const auto* integer = std::get_if<std::uint64_t>(&mValue)) {
        return *integer;
    }
    // Texts are tried as unsigned before AsInt64 is asked, because "18446744073709551615" does not
    // fit a signed integer.
    if (const auto parsed = IsString() ? Strings::TryParse<std::uint64_t>(ToString()) : std::nullopt) {
        return *parsed;
    }
    const std::int64_t integer = AsInt64();
    if (integer < 0) {
        RaiseWrongKind("an unsigned integer");
    }
    return static_cast<std::uint64_t>(integer);
}

double JsonValue::AsDouble() const {
    if (const auto* real = std::get_if<double>(&mValue)) {
        return *real;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&mValue)) {
        return static_cast<double>(*integer);
    }
    if (const auto* integer = std::get_if<std::uint64_t>(&mValue)) {
        return static_cast<double>(*integer);
    }
    if (const auto parsed = IsString() ? Strings::TryParse<double>(ToString()) : std::nullopt) {
        return *parsed;
    }
    RaiseWrongKind("a number");
}

std::string JsonValue::AsString() const {
    // Null raises here although ToString gives it as the empty text.
    if (IsNull() || IsArray() || IsObject()) {
        RaiseWrongKind("a text");
    }
    return ToString();
}

const JsonValue::Array& JsonValue::AsArray() const {
    if (!IsArray()) {
        RaiseWrongKind("an array");
    }
    return std::get<Array>(mValue);
}

const JsonValue::Object& JsonValue::AsObject() const {
    RequireObject();
    return std::get<Object>(mValue);
}

void JsonValue::RequireObject() const {
    if (!IsObject()) {
        RaiseWrongKind("an object");
    }
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    if (const auto* members = std::get_if<Object>(&mValue)) {
        // From the back: of two members with one name, the later one counts.
        for (auto member = members->rbegin(); member != members->rend(); ++member) {
            if (member->name == name) {
                return &member->value;
            }
        }
    }
    return nullptr;
}

JsonValue& JsonValue::operator[](std::string_view name) {
    if (IsNull()) {
        mValue = Object{};
    }
    RequireObject();
    if (const JsonValue* existing = Find(name)) {
        // The cast is sound because this method runs only on a value that is not const.
        return const_cast<JsonValue&>(*existing);
    }
    auto& members = std::get<Object>(mValue);
    // Adding a member may move the others, so references and pointers from earlier calls of this
    // operator or Find do not outlive it.
    members.push_back({std::string(name), {}});
    return members.back().value;
}

void JsonValue::RaiseWrongKind(std::string_view wanted) const {
    // Containers and texts are named by kind only, while numbers, booleans and null are shown:
    // reading 1.5 as an integer gives "Could not convert 1.5 to an integer."
    const std::string found = IsObject()   ? "an object"
                              : IsArray()  ? "an array"
                              : IsString() ? "a text"
                                           : Dump();
    throw JsonError(fmt::format("Could not convert {} to {}.", found, wanted));
}

}  // namespace QuivaneGames
