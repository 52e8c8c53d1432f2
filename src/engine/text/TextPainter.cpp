/*
 * Turns a laid-out text into textured quads, coat by coat from back to front: shadow, outline,
 * letters and then sprites. Positions are worked out in pixels, so that glyph pictures from the
 * atlas land on whole pixels, and divided by mResolution to become local units again. Looking up a
 * glyph can make the shared atlas change its texture, so PaintText compares the texture before and
 * after the letters and starts over if it differs.
 */
#include "engine/text/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

// In ems.
constexpr float kUnderlineDepth = 0.1F;
constexpr float kUnderlineThickness = 0.06F;
// How far a sprite reaches below the baseline: at 36 units high, 5.04 below and 30.96 above.
constexpr float kSpriteDepth = 0.14F;

/// From this size on, nobody sees a glyph's being a fraction of a pixel off, and one picture of it is enough.
constexpr float kWholePixelSize = 32;
constexpr float kSteps = GlyphShape::kStepsPerPixel;

/// One coat of paint over the whole text.
struct Coat {
    // In local units, like `growth`, which widens a shape on each side.
    Vec2 offset{0};
    float growth = 0;
    /// Absent for the letters themselves, which have their own.
    std::optional<Color> color;
};

class Painter {
public:
    Painter(const ShapedText& text, const TextLayout& layout, const TextPaint& paint, Mesh& mesh)
        : mText(text), mLayout(layout), mPaint(paint), mMesh(mesh) {
        // The largest glyph with its outline on both sides must fit into the atlas's limit: font
        // size 36, scale 2 and outline 1 make 74 units. Beyond that limit the whole text is drawn
        // at a lower resolution, so all its glyphs keep one pixel grid.
        const float largest = std::ranges::max(text.source.styles, {}, &CharacterStyle::scale).scale;
        const float extent = largest * layout.fontSize + 2 * paint.outlineWidth;
        mResolution = std::min(paint.pixelsPerUnit, GlyphAtlas::kLargestGlyphPixels / extent);
    }

    void PaintLetters() {
        mMesh.SetTexture(GlyphAtlas::Shared().CurrentTexture());
        if (mPaint.shadowOffset != Vec2(0)) {
            // The shadow grows by the outline's width, as it is cast by the outlined text.
            Apply({mPaint.shadowOffset, mPaint.outlineWidth, mPaint.shadowColor});
        }
        if (mPaint.outlineWidth > 0) {
            Apply({Vec2(0), mPaint.outlineWidth, mPaint.outlineColor});
        }
        Apply({});
    }

    void PaintSprites() {
        ForEachGlyph([this](const ShapedGlyph& glyph, const CharacterStyle& style, Vec2 pen) {
            // A sprite stands where the style has one and the glyph has no face; an empty entry in
            // the list leaves a gap as wide as its advance.
            const Sprite* sprite = style.sprite ? mPaint.sprites[style.sprite->index].Get() : nullptr;
            if (sprite == nullptr || glyph.face != nullptr) {
                return;
            }
            const float em = style.scale * mLayout.fontSize;
            const Vec2 corner = pen - Vec2(0, kSpriteDepth * em);
            mMesh.SetTexture(sprite->GetTexture());
            // White keeps the picture's own colours, so only the alphas of text and style have an
            // effect.
            mMesh.AddQuad(corner, corner + Vec2(style.sprite->aspect, 1) * em, ColorOf(style, Color::kWhite),
                          sprite->UvMin(), sprite->UvMax());
        });
    }

private:
    template <class Visit>
    void ForEachGlyph(const Visit& visit) const {
        for (const TextLine& line : mLayout.lines) {
            // Local y grows upwards and baselines count downwards, hence the minus.
            Vec2 pen = mPaint.topLeft + Vec2(line.left, -line.baseline);
            for (int index = line.begin; index < line.end; ++index) {
                const ShapedGlyph& glyph = mText.glyphs[index];
                visit(glyph, mText.source.styles[glyph.style], pen);
                pen.x += glyph.advance * mLayout.fontSize;
            }
            if (line.ellipsis) {
                // The ellipsis looks like untagged text, whatever the style of the glyph before
                // it.
                visit(mText.ellipsis, mText.source.styles.front(), pen);
            }
        }
    }

    Color32 ColorOf(const CharacterStyle& style, const std::optional<Color>& instead) const {
        // The text's alpha is taken out here because it is multiplied in below; otherwise it would
        // count twice. With text, tag colour and shadow each at alpha 0.5, a letter gets 0.25 and
        // its shadow 0.125.
        const Color own = style.color.value_or(mPaint.color.WithAlpha(1));
        const Color shown = instead.value_or(own.WithAlpha(1));
        return Color32::From(shown.WithAlpha(shown.a * own.a * style.alpha * mPaint.color.a));
    }

    void Apply(const Coat& coat) {
        ForEachGlyph([&](const ShapedGlyph& glyph, const CharacterStyle& style, Vec2 pen) {
            const Color32 color = ColorOf(style, coat.color);
            if (glyph.face == nullptr || color.a == 0) {
                return;
            }
            // Only y is rounded here; AddGlyph needs the fraction of x. The coat's offset is whole
            // pixels, so every coat keeps the same fraction.
            const Vec2 pixel = Vec2(pen.x * mResolution, std::round(pen.y * mResolution)) +
                               glm::round(coat.offset * mResolution);
            AddGlyph(glyph, style, pixel, coat.growth, color);
            if (style.underline) {
                AddUnderline(glyph, pixel, coat.growth, color);
            }
        });
    }

    void AddGlyph(const ShapedGlyph& glyph, const CharacterStyle& style, Vec2 pen, float growth,
                  Color32 color) {
        const float em = mLayout.fontSize * mResolution;
        const float size = em * style.scale;
        const float precision = size < kWholePixelSize ? kSteps : 1;
        // Small glyphs keep part of a pixel in x, which is drawn into the picture while the quad
        // stays on whole pixels. With four steps per pixel, for instance, 10.3 becomes 10.25:
        // origin 10 and a shift of one step.
        const float x = std::round((pen.x + glyph.x * em) * precision) / precision;
        const Vec2 origin(std::floor(x), pen.y + std::round(glyph.y * em));

        // Rounding to whole steps lets nearly equal glyphs share one picture in the atlas.
        const auto steps = [](float pixels) { return static_cast<int>(std::lround(pixels * kSteps)); };
        const GlyphShape shape{glyph.glyph, steps(size), steps(growth * mResolution), steps(x - origin.x),
                               style.italic};
        const AtlasGlyph found = GlyphAtlas::Shared().Find(*glyph.face, shape);
        // A blank needs no quad, but Apply still underlines it.
        if (!found.IsBlank()) {
            const Vec2 corner = origin + found.offset;
            mMesh.AddQuad(corner / mResolution, (corner + found.size) / mResolution, color, found.uvMin,
                          found.uvMax);
        }
    }

    void AddUnderline(const ShapedGlyph& glyph, Vec2 pen, float growth, Color32 color) {
        const float em = mLayout.fontSize * mResolution;
        // Never thinner than a pixel, or small text would lose its line.
        const float thickness = std::max(1.0F, std::round(kUnderlineThickness * em));
        const Vec2 min = glm::round(pen - Vec2(0, kUnderlineDepth * em + thickness));
        // Both ends are rounded from pen positions, so the underlines of neighbouring glyphs meet
        // without a gap.
        const Vec2 max(std::round(pen.x + glyph.advance * em), min.y + thickness);
        // Both corners use the same point of the atlas, which gives an even colour from the same
        // texture as the letters.
        const Vec2 uv = GlyphAtlas::Shared().SolidUv();
        mMesh.AddQuad(min / mResolution - growth, max / mResolution + growth, color, uv, uv);
    }

    const ShapedText& mText;
    const TextLayout& mLayout;
    const TextPaint& mPaint;
    Mesh& mMesh;
    float mResolution = 1;
};

}  // namespace

void PaintText(const ShapedText& text, const TextLayout& layout, const TextPaint& paint, Mesh& mesh) {
    Painter painter(text, layout, paint, mesh);
    // When the atlas fills up halfway, the glyphs before that point are in the texture that it gave up. The
    // first new texture may still hold the later glyphs only, so it takes up to two more tries.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Ref<Texture> texture = GlyphAtlas::Shared().CurrentTexture();
        painter.PaintLetters();
        if (texture == GlyphAtlas::Shared().CurrentTexture()) {
            // Sprites have textures of their own, so they wait until the letters are known to be
            // good.
            painter.PaintSprites();
            return;
        }
        // Drops quads that point into the old texture. If the third attempt fails as well, the
        // mesh stays empty.
        mesh.Clear();
    }
}

}  // namespace engine
