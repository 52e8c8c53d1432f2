/*
 * Turns styled characters into one row of placed glyphs. ShapeText() walks the characters, lets
 * Classify() choose face and script for each, and gathers neighbours of equal kind into a run,
 * which AppendRun() has the face shape as a whole. Classify() may replace a character in the
 * source, so it has to see a character before its run is shaped.
 */
#include "engine/text/ShapedText.h"

#include <hb.h>

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t kEllipsis = U'\u2026';
/// No language puts more signs on one letter. A name that does would tower over its neighbours on the screen,
/// and take quadratic time to shape.
constexpr int kMostMarks = 6;

/// What has to stay the same for characters to be shaped together.
struct RunKind {
    const FontFace* face = nullptr;
    hb_script_t script = HB_SCRIPT_COMMON;
    int style = 0;

    bool operator==(const RunKind&) const = default;
};

/// Joiners, variation selectors and direction marks steer shaping and have no picture.
bool IsInvisible(char32_t character) {
    // Tested apart, because Unicode counts variation selectors as non-spacing marks and not as
    // format characters.
    const bool selector = character >= 0xFE00 && character <= 0xFE0F;
    return selector || hb_unicode_general_category(hb_unicode_funcs_get_default(), character) ==
                           HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

/// Whether the character adds to the letter before it rather than take room of its own.
bool IsMark(char32_t character) {
    const auto category = hb_unicode_general_category(hb_unicode_funcs_get_default(), character);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || IsInvisible(character);
}

bool IsTall(hb_script_t script) {
    return script == HB_SCRIPT_DEVANAGARI || script == HB_SCRIPT_KANNADA || script == HB_SCRIPT_TELUGU;
}

const FontFace* FindFace(const FontFaces& faces, bool bold, char32_t character) {
    const auto& candidates = bold ? faces.bold : faces.regular;
    const auto found =
        std::ranges::find_if(candidates, [&](const auto& face) { return face->Has(character); });
    return found == candidates.end() ? nullptr : found->get();
}

RunKind Classify(ShapedText& text, int index, const RunKind& previous) {
    char32_t& character = text.source.characters[index];
    const int style = text.source.styleOf[index];
    const CharacterStyle& look = text.source.styles[style];
    // Without a face these become placeholders, and they also end the run before them.
    if (character == U'\n' || look.sprite) {
        return {.style = style};
    }
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), character);
    // Stays with the run before it even if that face lacks the character, since a joiner has to
    // reach the shaper together with its neighbours.
    if (IsInvisible(character)) {
        return {previous.face, previous.script, style};
    }
    // A mark that takes its script from its letter also keeps the letter's face where it can, as
    // marks are placed only within one run.
    if (script == HB_SCRIPT_INHERITED && previous.face != nullptr && previous.face->Has(character)) {
        return {previous.face, previous.script, style};
    }
    const FontFace* face = FindFace(text.faces, look.bold, character);
    if (face == nullptr) {
        // Written into the source itself, because Shape() reads the characters from there: a tab
        // becomes a space, an unknown letter a question mark.
        character = character < U' ' ? U' ' : U'?';
        return {FindFace(text.faces, look.bold, character), HB_SCRIPT_LATIN, style};
    }
    // Digits and punctuation are shaped with the Latin letters around them, to be kerned against them.
    return {face, script == HB_SCRIPT_COMMON ? HB_SCRIPT_LATIN : script, style};
}

void AppendPlaceholders(ShapedText& text, int style, int begin, int end) {
    const CharacterStyle& look = text.source.styles[style];
    for (int index = begin; index < end; ++index) {
        ShapedGlyph& glyph = text.glyphs.emplace_back();
        glyph.character = index;
        glyph.style = style;
        // A sprite of aspect 1.5 at scale 2 takes 3 font sizes; a line break or a surplus mark
        // takes no room.
        glyph.advance = look.sprite ? look.sprite->aspect * look.scale : 0;
    }
}

void AppendRun(ShapedText& text, const RunKind& kind, int begin, int end, float letterSpacing) {
    if (kind.face == nullptr) {
        AppendPlaceholders(text, kind.style, begin, end);
        return;
    }
    const float scale = text.source.styles[kind.style].scale;
    const bool tall = IsTall(kind.script);
    for (FaceGlyph glyph : kind.face->Shape(text.source.characters, begin, end)) {
        // Spacing is added before scaling, so it grows with the letters: (0.6 + 0.1) * 2 is 1.4.
        // Glyphs without an advance get none, or a mark would push the next letter away.
        glyph.advance = (glyph.advance + (tall || glyph.advance == 0 ? 0 : letterSpacing)) * scale;
        glyph.x *= scale;
        glyph.y *= scale;
        // Glyphs shaped from the same cluster share its first character, so a change of that
        // number shows where a new one begins.
        const bool startsCluster = text.glyphs.empty() || text.glyphs.back().character != glyph.character;
        text.glyphs.push_back({glyph, kind.face, kind.style, startsCluster, tall});
    }
}

ShapedGlyph ShapeEllipsis(const ShapedText& text) {
    // Follows the weight of the first style but not its scale. If no face has the sign, the result
    // is an empty glyph without an advance.
    const FontFace* face = FindFace(text.faces, text.source.styles.front().bold, kEllipsis);
    return face == nullptr ? ShapedGlyph{} : ShapedGlyph{face->Shape({&kEllipsis, 1}, 0, 1).front(), face};
}

}  // namespace

ShapedText ShapeText(StyledText text, FontFaces faces, float letterSpacing) {
    // The glyphs point to faces without owning them; the lists moved in here keep those faces
    // alive.
    ShapedText shaped{std::move(text), std::move(faces)};
    const int length = static_cast<int>(shaped.source.characters.size());
    RunKind run;
    int runBegin = 0;
    int marks = 0;
    for (int index = 0; index < length; ++index) {
        marks = IsMark(shaped.source.characters[index]) ? marks + 1 : 0;
        // The seventh mark in a row and those after it get no face, so they become placeholders
        // and are not shaped.
        const RunKind kind = marks > kMostMarks ? RunKind{.style = shaped.source.styleOf[index]}
                                                : Classify(shaped, index, run);
        if (kind != run) {
            AppendRun(shaped, run, runBegin, index, letterSpacing);
            run = kind;
            runBegin = index;
        }
    }
    // The last run is still open when the loop ends. For an empty text this adds nothing.
    AppendRun(shaped, run, runBegin, length, letterSpacing);
    shaped.ellipsis = ShapeEllipsis(shaped);
    return shaped;
}

}  // namespace engine
