#include "net/host/MaskCookies.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/json/JsonValue.h"
#include "foundation/text/StringExtensions.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

constexpr std::string_view kKey = "cookie";
constexpr std::string_view kMask = "***";
constexpr std::size_t kNone = std::string_view::npos;

/// The length of the name where it starts at `at`, in any case, each letter plain or written as the escape
/// that a JSON reader decodes to it (`\u006f`, behind any number of backslashes); 0 where it does not start.
std::size_t KeyLengthAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    for (const char letter : kKey) {
        if (end < text.size() && std::tolower(static_cast<unsigned char>(text[end])) == letter) {
            ++end;
            continue;
        }
        constexpr std::size_t kHexDigits = 4;
        const std::size_t u = text.find_first_not_of('\\', end);
        if (u == end || u == kNone || text[u] != 'u' || text.size() - u <= kHexDigits) {
            return 0;
        }
        unsigned code = 0;
        const char* digits = text.data() + u + 1;
        const auto [stop, error] = std::from_chars(digits, digits + kHexDigits, code, 16);
        if (error != std::errc{} || stop != digits + kHexDigits || code > 0x7F ||
            std::tolower(static_cast<int>(code)) != letter) {
            return 0;
        }
        end = u + 1 + kHexDigits;
    }
    return end - at;
}

struct Key {
    std::size_t at = kNone;
    std::size_t length = 0;
};

Key FindKey(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (const std::size_t length = KeyLengthAt(text, at); length > 0) {
            return {at, length};
        }
    }
    return {};
}

std::size_t BackslashesBefore(std::string_view text, std::size_t index) {
    std::size_t count = 0;
    while (count < index && text[index - count - 1] == '\\') {
        ++count;
    }
    return count;
}

/// Where the string ends whose opening quote had `escapes` backslashes. Each level of quoting doubles the
/// backslashes, so a quote or backslash that belongs to the value comes with more of them.
std::size_t FindEnd(std::string_view value, std::size_t escapes) {
    for (std::size_t quote = value.find('"'); quote != kNone; quote = value.find('"', quote + 1)) {
        if (BackslashesBefore(value, quote) % (2 * escapes + 2) == escapes) {
            return quote - escapes;
        }
    }
    return kNone;
}

std::string MaskBySpelling(std::string_view text);

/// Whether the JSON reader would take the text for an object or an array: it skips a byte-order mark at
/// the start, and then white space.
bool MayHoldJson(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return start != kNone && (text[start] == '{' || text[start] == '[');
}

/// Each text and number in a cookie's value, however deep, as a cookie that is an object or a list holds
/// its parts.
void CollectParts(const JsonValue& value, int depth, std::vector<std::string>& found) {
    if (depth > JsonValue::kMaxDepth) {
        return;
    }
    if (value.IsString()) {
        found.push_back(value.AsString());
    } else if (value.IsNumber()) {
        found.push_back(value.Dump());
    } else if (value.IsArray()) {
        for (const JsonValue& item : value.AsArray()) {
            CollectParts(item, depth + 1, found);
        }
    } else if (value.IsObject()) {
        for (const JsonMember& member : value.AsObject()) {
            CollectParts(member.value, depth + 1, found);
        }
    }
}

/// The value with every cookie masked, or nothing when it holds none. What the cookies hold goes to
/// `found`.
std::optional<JsonValue> Masked(const JsonValue& value, int depth, std::vector<std::string>& found) {
    if (depth > JsonValue::kMaxDepth) {
        return std::nullopt;
    }
    if (value.IsObject()) {
        JsonValue::Object members = value.AsObject();
        bool changed = false;
        for (JsonMember& member : members) {
            if (Strings::EqualsIgnoreCase(member.name, kKey) && !member.value.IsNull()) {
                CollectParts(member.value, depth + 1, found);
                member.value = kMask;
                changed = true;
            } else if (auto inner = Masked(member.value, depth + 1, found)) {
                member.value = std::move(*inner);
                changed = true;
            }
        }
        return changed ? std::optional<JsonValue>(std::move(members)) : std::nullopt;
    }
    if (value.IsArray()) {
        JsonValue::Array items = value.AsArray();
        bool changed = false;
        for (JsonValue& item : items) {
            if (auto inner = Masked(item, depth + 1, found)) {
                item = std::move(*inner);
                changed = true;
            }
        }
        return changed ? std::optional<JsonValue>(std::move(items)) : std::nullopt;
    }
    if (value.IsString() && MayHoldJson(value.AsString())) {
        const std::string text = value.AsString();
        try {
            if (auto inner = Masked(JsonValue::Parse(text), depth + 1, found)) {
                return inner->Dump();
            }
        } catch (const JsonError&) {
            if (std::string masked = MaskBySpelling(text); masked != text) {
                return masked;
            }
        }
    }
    return std::nullopt;
}

/// For a text too damaged to read: looks for the name however it is spelt, since a person reads the log.
std::string MaskBySpelling(std::string_view text) {
    std::string masked;
    const auto keep = [&](std::size_t count) {
        masked.append(text.substr(0, count));
        text.remove_prefix(std::min(count, text.size()));
    };
    for (Key key = FindKey(text); key.at != kNone; key = FindKey(text)) {
        keep(key.at + key.length);
        const std::size_t escapes = text.find_first_not_of('\\');
        if (escapes == kNone || text[escapes] != '"') {
            continue;  // Only a word, such as a player's name.
        }
        keep(escapes + 1);
        if (text.starts_with(',') || text.starts_with('}') || text.starts_with(']')) {
            continue;  // The end of a value.
        }
        keep(text.find_first_not_of(": "));
        if (text.starts_with("null")) {
            continue;
        }
        const bool isString = text.starts_with(std::string(escapes, '\\') + '"');
        keep(isString ? escapes + 1 : 0);
        masked += kMask;
        text.remove_prefix(std::min(isString ? FindEnd(text, escapes) : kNone, text.size()));
    }
    return masked.append(text);
}

/// Each cookie whole and each of its values. An empty cookie is no cookie: a message without one leaves
/// the session's cookie concealed.
void ConcealAll(const std::vector<std::string>& cookies) {
    std::vector<std::string> secrets;
    for (const std::string& cookie : cookies) {
        if (cookie.empty()) {
            continue;
        }
        secrets.push_back(cookie);
        for (const auto& [name, value] : StringExtensions::SplitCookie(cookie)) {
            secrets.push_back(value);
        }
    }
    if (!secrets.empty()) {
        engine::Log::Conceal(kKey, secrets);
    }
}

}  // namespace

std::string MaskCookies(std::string_view text) {
    std::vector<std::string> found;
    try {
        const std::optional<JsonValue> masked = Masked(JsonValue::Parse(text), 0, found);
        return masked ? masked->Dump() : std::string(text);
    } catch (const JsonError&) {
        return MaskBySpelling(text);
    }
}

void ConcealCookie(std::string_view cookie) {
    ConcealAll({std::string(cookie)});
}

void ConcealCookies(std::string_view text) {
    std::vector<std::string> found;
    try {
        Masked(JsonValue::Parse(text), 0, found);
    } catch (const JsonError&) {
        return;  // Nothing will read a cookie from it either.
    }
    ConcealAll(found);
}

}  // namespace QuivaneGames
