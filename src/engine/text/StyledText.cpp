/*
 * Splits markup into plain characters and a table of styles, with one style index per character.
 * MarkupReader looks for a tag at the front of what remains; ApplyTag() changes the current
 * values, and Append() turns them into a new style once characters follow. A tag that cannot be
 * understood stays in the text as it was written.
 */
#include "engine/text/StyledText.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "engine/text/Utf.h"

namespace engine {
namespace {

constexpr char32_t kObjectReplacement = U'\uFFFC';
constexpr std::size_t kLongestTag = 96;
constexpr float kLargestScale = 20;

std::string_view Unquoted(std::string_view value) {
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted ? value.substr(1, value.size() - 2) : value;
}

std::optional<Color> ReadColor(std::string_view value) {
    static const std::map<std::string_view, std::string_view> kNames{
        {"black", "#000"},   {"blue", "#00f"},  {"cyan", "#0ff"},      {"green", "#0f0"},
        {"grey", "#808080"}, {"red", "#f00"},   {"orange", "#ff8000"}, {"purple", "#a020f0"},
        {"white", "#fff"},   {"yellow", "#ff0"}};
    const auto named = kNames.find(value);
    return Color::Parse(named == kNames.end() ? value : named->second);
}

std::optional<float> ReadScale(std::string_view value, float fontSize) {
    const bool percent = value.ends_with('%');
    const bool relative = value.starts_with('+') || value.starts_with('-');
    value.remove_suffix(percent ? 1 : 0);
    // std::from_chars accepts a leading minus but no plus.
    value.remove_prefix(value.starts_with('+') ? 1 : 0);
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Reading stops at a decimal point and drops the rest, so "12.5" counts as 12; other trailing
    // characters make the value unusable.
    if (error != std::errc() || (end != value.data() + value.size() && *end != '.')) {
        return std::nullopt;
    }
    const float scale = static_cast<float>(number) / (percent ? 100 : fontSize) + (relative ? 1.0F : 0.0F);
    // Zero and negative sizes give no value, so such a tag is shown as text.
    return scale > 0 ? std::optional(std::min(scale, kLargestScale)) : std::nullopt;
}

/// A value that tags set and their closing tags restore.
template <class T>
class Nested {
public:
    explicit Nested(T outermost) : mValues{outermost} {}

    T Current() const { return mValues.back(); }

    /// False when the tag is an opening one without a usable value.
    bool Apply(bool closing, const std::optional<T>& value) {
        // The outermost value is not popped, so a surplus closing tag changes nothing, though it
        // still counts as understood.
        if (closing && mValues.size() > 1) {
            mValues.pop_back();
        } else if (!closing && value) {
            mValues.push_back(*value);
        }
        return closing || value;
    }

private:
    std::vector<T> mValues;
};

class MarkupReader {
public:
    explicit MarkupReader(const MarkupContext& context) : mContext(context) { mText.styles = {context.base}; }

    StyledText Read(std::string_view markup) {
        while (!markup.empty()) {
            // A tag's closing bracket has to be among the first 96 bytes, which also bounds the
            // search at a lone "<" in a long text.
            const std::size_t close = markup.substr(0, kLongestTag).find('>');
            if (markup.front() == '<' && close != std::string_view::npos &&
                ApplyTag(markup.substr(1, close - 1))) {
                mStyleChanged = true;
                markup.remove_prefix(close + 1);
                continue;
            }
            // The search starts at 1, so a "<" that opened no tag is taken as text and each round
            // consumes at least one byte: "a < b" is read as "a " and then "< b".
            const std::string_view plain = markup.substr(0, markup.find('<', 1));
            Append(DecodeUtf8(plain));
            markup.remove_prefix(plain.size());
        }
        return std::move(mText);
    }

private:
    bool ApplyTag(std::string_view tag) {
        const bool closing = tag.starts_with('/');
        tag.remove_prefix(closing ? 1 : 0);
        const std::size_t equals = tag.find('=');
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? "" : Unquoted(tag.substr(equals + 1));

        if (name == "b" || name == "i" || name == "u") {
            return (name == "b" ? mBold : name == "i" ? mItalic : mUnderline).Apply(closing, true);
        }
        if (name == "color") {
            const std::optional<Color> color = ReadColor(value);
            // No colour is itself a value of this stack, so a failed parse has to be caught here;
            // wrapped by make_optional it would pass as usable.
            return (closing || color) && mColor.Apply(closing, std::make_optional(color));
        }
        if (name == "size") {
            return mScale.Apply(closing, ReadScale(value, mContext.fontSize));
        }
        if (name == "alpha") {
            // Alpha has no stack: a closing tag goes back to opaque, not to the value before.
            return SetAlpha(closing ? "#ff" : value);
        }
        if (name == "br") {
            Append(U"\n");
        } else if (name == "sprite name") {
            AppendSprite(value);
        }
        return name == "br" || name == "sprite name";
    }

    bool SetAlpha(std::string_view value) {
        const bool wellFormed = value.size() == 3 && value.front() == '#';
        // Borrows the colour parser for the two digits: "#80" is parsed as "#00000080" and only
        // its alpha is kept.
        const auto color = wellFormed ? Color::Parse("#000000" + std::string(value.substr(1))) : std::nullopt;
        mAlpha = color ? color->a : mAlpha;
        return color.has_value();
    }

    void AppendSprite(std::string_view name) {
        const auto& sprites = mContext.sprites;
        const auto found = std::ranges::find(sprites, name, &MarkupContext::Sprite::name);
        if (found != sprites.end()) {
            // The sprite is stored in the style, so it needs one of its own: this makes Append()
            // add a new last style, which is then filled in. Read() sets the flag again
            // afterwards, so the text that follows does not inherit the sprite.
            mStyleChanged = true;
            Append({&kObjectReplacement, 1});
            mText.styles.back().sprite =
                InlineSprite{static_cast<int>(found - sprites.begin()), found->aspect};
        }
    }

    void Append(std::u32string_view characters) {
        // Waiting for characters means that several tags in a row, as in "<b><i>x", add one style.
        // Text before the first tag uses style 0, the base.
        if (std::exchange(mStyleChanged, false)) {
            mText.styles.push_back({mBold.Current(), mItalic.Current(), mUnderline.Current(),
                                    mScale.Current(), mColor.Current(), mAlpha});
        }
        mText.characters += characters;
        // Gives the characters just added the index of the newest style and leaves the earlier
        // ones alone.
        mText.styleOf.resize(mText.characters.size(), static_cast<int>(mText.styles.size()) - 1);
    }

    const MarkupContext& mContext;
    StyledText mText;
    bool mStyleChanged = false;
    Nested<bool> mBold{mContext.base.bold};
    Nested<bool> mItalic{mContext.base.italic};
    Nested<bool> mUnderline{mContext.base.underline};
    Nested<float> mScale{1};
    Nested<std::optional<Color>> mColor{std::nullopt};
    float mAlpha = 1;
};

}  // namespace

StyledText StyledText::Plain(std::string_view text, const CharacterStyle& style) {
    StyledText plain{.characters = DecodeUtf8(text), .styles = {style}};
    // The new entries are zero, the index of the only style.
    plain.styleOf.resize(plain.characters.size());
    return plain;
}

StyledText StyledText::FromMarkup(std::string_view markup, const MarkupContext& context) {
    return MarkupReader(context).Read(markup);
}

}  // namespace engine
