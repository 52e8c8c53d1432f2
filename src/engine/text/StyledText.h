#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A picture that stands in a text like a character, one em high.
struct InlineSprite {
    int index = 0;
    float aspect = 1;
};

struct CharacterStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    float scale = 1;             ///< of the text's font size
    std::optional<Color> color;  ///< in place of the text's; the two alphas are multiplied
    float alpha = 1;
    std::optional<InlineSprite> sprite;
};

/// What tags are read against.
struct MarkupContext {
    struct Sprite {
        std::string name;
        float aspect = 1;
    };

    CharacterStyle base;
    float fontSize = 36;
    std::vector<Sprite> sprites;
};

/// Characters, each with its style.
struct StyledText {
    static StyledText Plain(std::string_view text, const CharacterStyle& style = {});

    /// Reads `<b>`, `<i>`, `<u>`, `<color=#rrggbb>` or `<color=red>`, and `<size=40>`, `<size=+4>` or
    /// `<size=80%>`, each up to its closing tag; `<alpha=#80>`, up to the next one; `<br>`; and
    /// `<sprite name=Coin>`, which is left out when there is no such sprite. Anything else is text.
    static StyledText FromMarkup(std::string_view markup, const MarkupContext& context);

    std::u32string characters;
    std::vector<int> styleOf;            ///< by character
    std::vector<CharacterStyle> styles;  ///< the first is that of untagged text
};

}  // namespace engine
