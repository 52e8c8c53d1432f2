#pragma once

#include "engine/core/Math.h"
#include "engine/text/ShapedText.h"

#include <limits>

namespace engine {

/// The box that a text is set into, and how.
struct TextBox {
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    Vec2 size{kUnbounded, kUnbounded};
    float fontSize = 36;
    /// When above 0, the font shrinks as far as this to make the text fit with its words whole.
    float minFontSize = 0;
    float lineSpacing = 1;
    Vec2 alignment{0, 0};  ///< 0 is left or top, 1 is right or bottom
    bool wrap = true;
    bool cut = false;       ///< leave out what does not fit
    bool ellipsis = false;  ///< and mark the place
};

struct TextLine {
    int begin = 0;  ///< the glyphs `[begin, end)` of the shaped text
    int end = 0;
    bool ellipsis = false;  ///< follows the last glyph
    float width = 0;        ///< without the blanks at which the line was wrapped
    float left = 0;
    float baseline = 0;
    float ascent = 0;
    float descent = 0;
};

/// A text set into a box. Positions count from the box's top left corner, with y growing downwards.
struct TextLayout {
    std::vector<TextLine> lines;  ///< at least one
    float fontSize = 0;           ///< after shrinking
    Vec2 size{0, 0};
    bool cut = false;  ///< part of the text was left out
};

TextLayout LayOutText(const ShapedText& text, const TextBox& box);

/// A place between two characters.
struct CaretPlace {
    int line = 0;
    float x = 0;
};

/// Where a caret before `character` stands.
CaretPlace PlaceCaret(const ShapedText& text, const TextLayout& layout, int character);
/// The character before which a caret comes closest to `point`.
int NearestCharacter(const ShapedText& text, const TextLayout& layout, Vec2 point);

}  // namespace engine
