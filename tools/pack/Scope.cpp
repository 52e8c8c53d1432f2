/*
 * Resolves `$names` in JSON values and in text. A lookup starts in the innermost scope and moves
 * outwards to the theme, which has no outer scope. Theme values are kept raw and worked out when
 * first looked up, while an inner scope stores its values as given. Substitute walks a JSON value
 * and hands its strings to Find or Interpolate; Find in turn calls Substitute for a theme value
 * that is not yet known.
 */
#include "Scope.h"

#include <algorithm>
#include <cctype>

namespace pack {
namespace {

/// The length of the name that `text` starts with.
std::size_t NameLength(std::string_view text) {
    if (text.empty() || std::isalpha(static_cast<unsigned char>(text.front())) == 0) {
        return 0;
    }
    const auto inName = [](unsigned char letter) { return std::isalnum(letter) != 0 || letter == '_'; };
    return std::ranges::find_if_not(text, inName) - text.begin();
}

bool IsWholeName(std::string_view text) {
    // The size check keeps out a lone "$", for which both lengths would be 0. "$size" passes;
    // "$size px" and "${size}" do not.
    return text.size() > 1 && text.front() == '$' && NameLength(text.substr(1)) == text.size() - 1;
}

}  // namespace

Scope Scope::Theme(const Path& folder) {
    Scope theme;
    for (const Path& file : SourceFiles(folder)) {
        Within(file.string(), [&] {
            const Json values = ReadJson(file);
            for (const auto& [name, value] : values.items()) {
                if (!theme.mUnresolved.emplace(name, value).second) {
                    Fail("${} is already defined", name);
                }
            }
        });
    }
    return theme;
}

Scope::Scope(const Scope& outer, const Json& values) : mOuter(&outer) {
    for (const auto& [name, value] : values.items()) {
        Define(name, value);
    }
}

void Scope::Define(const std::string& name, Json value) {
    mValues[name] = std::move(value);
}

const Json& Scope::Find(const std::string& name) const {
    if (const auto known = mValues.find(name); known != mValues.end()) {
        return known->second;
    }
    if (const auto source = mUnresolved.find(name); source != mUnresolved.end()) {
        // With a = "$b" and b = "$a", looking up a inserts a, then b, then meets a again and fails
        // here. A finished name never gets this far, because mValues answers first.
        if (!mResolving.insert(name).second) {
            Fail("${} is defined by itself", name);
        }
        Json value = Within("$" + name, [&] { return Substitute(source->second); });
        return mValues[name] = std::move(value);
    }
    if (mOuter == nullptr) {
        Fail("${} is not defined", name);
    }
    return mOuter->Find(name);
}

Json Scope::Substitute(const Json& value) const {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // A whole name keeps the type of its value: with size 12, "$size" becomes the number 12,
        // but "${size}px" the text "12px".
        return IsWholeName(text) ? Find(text.substr(1)) : Json(Interpolate(text, false));
    }
    if (value.is_array()) {
        Json items = Json::array();
        for (const Json& item : value) {
            items.push_back(Substitute(item));
        }
        return items;
    }
    return value.is_object() ? SubstituteMembers(value) : value;
}

Json Scope::SubstituteMembers(const Json& object) const {
    Json own = Json::object();
    for (const auto& [name, member] : object.items()) {
        own[Interpolate(name, false)] = Substitute(member);
    }
    if (!own.contains("use")) {
        return own;
    }
    Json layers = own["use"].is_array() ? own["use"] : Json::array({own["use"]});
    own.erase("use");
    // The object's own members form the last layer, so they win over everything that "use" brings
    // in.
    layers.push_back(std::move(own));
    Json merged = Json::object();
    for (const Json& layer : layers) {
        if (!layer.is_object()) {
            Fail("\"use\" needs an object, not {}", layer.dump());
        }
        // Nested objects are merged member by member, while a list replaces the earlier one.
        merged.update(layer, true);
    }
    return merged;
}

std::string Scope::Interpolate(std::string_view text, bool bareNames) const {
    std::string result;
    for (std::size_t sign = text.find('$'); sign != std::string_view::npos; sign = text.find('$')) {
        result += text.substr(0, sign);
        text.remove_prefix(sign + 1);
        const std::size_t brace = text.starts_with('{') ? 1 : 0;
        const std::size_t length = NameLength(text.substr(brace));
        // A sign without a usable name stays as it is, so "$5" survives.
        if (length == 0 || (brace == 0 && !bareNames)) {
            result += '$';
            continue;
        }
        const std::string name(text.substr(brace, length));
        if (brace != 0 && !text.substr(brace + length).starts_with('}')) {
            Fail("${{{} is not closed", name);
        }
        const Json& value = Find(name);
        result += value.is_string() ? value.get<std::string>() : value.dump();
        // Skips the name and both braces: 4 + 2 letters for "{size}". The inserted value is not
        // searched for names again.
        text.remove_prefix(length + 2 * brace);
    }
    return result += text;
}

}  // namespace pack
