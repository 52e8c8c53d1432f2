/*
 * Collects cookie values from JSON by a walk of its own. CookiesIn parses a text and Find descends
 * through it, handing each string back to CookiesIn, since it may hold JSON itself.
 */
#include "fuzz/Cookies.h"

#include "engine/core/Log.h"
#include "foundation/text/Strings.h"

namespace fuzz {
namespace {

using QuivaneGames::JsonValue;

void Find(const JsonValue& value, int depth, std::vector<JsonValue>& found) {
    if (depth > JsonValue::kMaxDepth) {
        return;
    }
    if (value.IsObject()) {
        for (const auto& member : value.AsObject()) {
            // A cookie's value is taken whole and not searched further.
            if (QuivaneGames::Strings::EqualsIgnoreCase(member.name, "cookie") && !member.value.IsNull()) {
                found.push_back(member.value);
            } else {
                Find(member.value, depth + 1, found);
            }
        }
    } else if (value.IsArray()) {
        for (const JsonValue& item : value.AsArray()) {
            Find(item, depth + 1, found);
        }
    } else if (value.IsString()) {
        // The depth starts again at 0 here; the recursion still ends, as a string is shorter than
        // the JSON around it.
        std::vector<JsonValue> inner = CookiesIn(value.AsString());
        found.insert(found.end(), inner.begin(), inner.end());
    }
}

}  // namespace

std::vector<JsonValue> CookiesIn(std::string_view text) {
    std::vector<JsonValue> found;
    // Most strings are not JSON, so a parse error just means no cookies.
    try {
        Find(JsonValue::Parse(text), 0, found);
    } catch (const QuivaneGames::JsonError&) {
    }
    return found;
}

std::vector<std::string> SecretCookiesIn(std::string_view text) {
    std::vector<std::string> secrets;
    for (const JsonValue& cookie : CookiesIn(text)) {
        if (cookie.IsString() && cookie.AsString().size() >= engine::Log::kShortestSecret) {
            secrets.push_back(cookie.AsString());
        }
    }
    return secrets;
}

}  // namespace fuzz
