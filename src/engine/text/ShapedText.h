#pragma once

#include "engine/text/FontFace.h"
#include "engine/text/StyledText.h"

namespace engine {

/// A glyph or an inline sprite of a shaped text. Lengths are multiples of the text's font size.
struct ShapedGlyph : FaceGlyph {
    const FontFace* face = nullptr;  ///< none for a sprite or a line break
    int style = 0;                   ///< index into `StyledText::styles`
    bool startsCluster = true;       ///< a line may be cut only before such a glyph
    bool tall = false;               ///< of a script that stacks signs above and below its letters
};

/// A text as one long row of glyphs. It holds for every font size and box, so fitting never shapes again.
struct ShapedText {
    StyledText source;
    FontFaces faces;
    std::vector<ShapedGlyph> glyphs;
    ShapedGlyph ellipsis;
};

/// Takes each character from the first face that has it; one that no face has is shown as "?".
/// `letterSpacing`, in ems, is left out in scripts whose letters join.
ShapedText ShapeText(StyledText text, FontFaces faces, float letterSpacing = 0);

}  // namespace engine
