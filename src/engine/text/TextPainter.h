#pragma once

#include <span>

#include "engine/assets/Sprite.h"
#include "engine/canvas/Mesh.h"
#include "engine/text/TextLayout.h"

namespace engine {

/// How a text that has been laid out is painted. Lengths are in local units.
struct TextPaint {
    Vec2 topLeft{0};
    /// Glyphs are drawn for this resolution and put on its pixels.
    float pixelsPerUnit = 1;
    Color color;
    float outlineWidth = 0;
    Color outlineColor;
    Vec2 shadowOffset{0};
    Color shadowColor;
    std::span<const Ref<Sprite>> sprites;
};

/// Fills `mesh` with the text's shadow, outline, letters and sprites, in that order.
void PaintText(const ShapedText& text, const TextLayout& layout, const TextPaint& paint, Mesh& mesh);

}  // namespace engine
