/*
 * Turns a string and its style into a mesh in two cached stages: Shaped() holds the glyphs, and
 * Lines() holds their places in the rectangle. The setters go through Change, which drops both
 * caches and marks the mesh and the layout as out of date; a new rectangle size costs only the
 * lines. Drawing also depends on how far the object is magnified. IsMeshStale and BuildMesh share
 * the seen and painted magnifications to draw coarsely while the scale moves and exactly once it
 * rests.
 */
#include "engine/text/Text.h"

#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextPainter.h"

namespace engine {
namespace {

constexpr float kSmallestFontSize = 1;
// Also keeps mPaintedMagnification above 0, which IsMeshStale divides by, when an object is scaled
// to nothing.
constexpr float kLeastMagnification = 0.1F;

bool Differ(float first, float second) {
    // The tolerance is 0.2% of the first value: 1 and 1.001 count as equal, 1 and 1.003 do not.
    return std::abs(first - second) > 0.002F * first;
}

/// What a text whose scale is being animated is drawn for: a few sizes, so that it neither shimmers nor fills
/// the atlas.
float CoarseMagnification(float magnification) {
    // 1.5 gives 2 and 3 gives 4; anything larger stays at 4 until the scale rests.
    return magnification <= 1.4F ? 1.0F : magnification <= 2.8F ? 2.0F : 4.0F;
}

}  // namespace

void FontStyle::Describe(Type<FontStyle>& type) {
    type.Field("bold", &FontStyle::bold)
        .Field("italic", &FontStyle::italic)
        .Field("underline", &FontStyle::underline);
}

void Text::Describe(Type<Text>& type) {
    type.Extends<Graphic>()
        .Field("text", &Text::mText)
        .Field("font", &Text::mFont)
        .Field("fontSize", &Text::mFontSize)
        .Field("bold", &Text::mBold)
        .Field("italic", &Text::mItalic)
        .Field("underline", &Text::mUnderline)
        .Field("alignment", &Text::mAlignment)
        .Field("wrap", &Text::mWrap)
        .Field("overflow", &Text::mOverflow)
        .Field("shrinkToFit", &Text::mShrinkToFit)
        .Field("minFontSize", &Text::mMinFontSize)
        .Field("lineSpacing", &Text::mLineSpacing)
        .Field("letterSpacing", &Text::mLetterSpacing)
        .Field("richText", &Text::mRichText)
        .Field("sprites", &Text::mSprites)
        .Field("outlineWidth", &Text::mOutlineWidth)
        .Field("outlineColor", &Text::mOutlineColor)
        .Field("shadowOffset", &Text::mShadowOffset)
        .Field("shadowColor", &Text::mShadowColor)
        .Method("SetText", &Text::SetText);
}

Text::Text() = default;
Text::~Text() = default;

// Every setter must write its field through here, since Lines() compares only the rectangle's size
// and would otherwise keep lines that index old glyphs. References obtained from Shaped() and
// Lines() end with a change; an equal value leaves them alone.
template <class T>
void Text::Change(T& field, T value) {
    if (field != value) {
        field = std::move(value);
        mShaped.reset();
        mLines.reset();
        InvalidateMesh();
        Layout::Invalidate(*GetTransform());
    }
}

void Text::SetText(std::string text) {
    // Compared here as well, because Change does not tell whether it changed anything. Listeners
    // run after the caches are dropped, so they measure the new text.
    if (text != mText) {
        Change(mText, std::move(text));
        Changed().Invoke(this);
    }
}

Event<Ref<Text>>& Text::Changed() {
    // Never destroyed, so it can still be used while other statics are torn down at exit.
    static auto* changed = new Event<Ref<Text>>;
    return *changed;
}

void Text::SetFont(const Ref<Font>& font) {
    Change(mFont, font);
}

void Text::SetFontSize(float size) {
    Change(mFontSize, size);
}

void Text::SetStyle(FontStyle style) {
    // The caches are rebuilt only on demand, so three changes in a row still cost one shaping.
    Change(mBold, style.bold);
    Change(mItalic, style.italic);
    Change(mUnderline, style.underline);
}

void Text::SetAlignment(Alignment alignment) {
    Change(mAlignment, alignment);
}

void Text::SetWrap(bool wrap) {
    Change(mWrap, wrap);
}

void Text::SetOverflow(TextOverflow overflow) {
    Change(mOverflow, overflow);
}

void Text::SetShrinkToFit(float minFontSize) {
    Change(mShrinkToFit, minFontSize > 0);
    Change(mMinFontSize, minFontSize);
}

void Text::SetRichText(bool rich) {
    Change(mRichText, rich);
}

void Text::SetSprites(std::vector<Ref<Sprite>> sprites) {
    Change(mSprites, std::move(sprites));
}

void Text::SetOutline(float width, Color color) {
    Change(mOutlineWidth, width);
    Change(mOutlineColor, color);
}

void Text::SetShadow(Vec2 offset, Color color) {
    Change(mShadowOffset, offset);
    Change(mShadowColor, color);
}

float Text::PreferredWidth() {
    // With no bounds no line wraps and nothing has to shrink; only newlines break the text.
    return LayOutText(Shaped(), Box(Vec2(TextBox::kUnbounded))).size.x;
}

float Text::PreferredHeight() {
    TextBox box = Box({GetTransform()->Size().x, TextBox::kUnbounded});
    // Without this, a word wider than the rectangle would shrink the font and make the height too
    // small.
    box.minFontSize = 0;
    return LayOutText(Shaped(), box).size.y;
}

bool Text::Fits() {
    // A cut layout reports the size of what is left, which may well fit, so `cut` has to be asked
    // too. The half unit forgives rounding.
    return !Lines().cut && glm::all(glm::lessThanEqual(Lines().size, GetTransform()->Size() + 0.5F));
}

LayoutSize Text::Measure(Axis axis) {
    return {.min = 0, .preferred = axis == kHorizontal ? PreferredWidth() : PreferredHeight()};
}

const ShapedText& Text::Shaped() {
    if (!mShaped) {
        MarkupContext context{{mBold, mItalic, mUnderline}, std::max(mFontSize, kSmallestFontSize)};
        for (const Ref<Sprite>& sprite : mSprites) {
            // A null sprite still gets an entry, so that positions here match mSprites, which the
            // painter indexes with the style's sprite index.
            context.sprites.push_back(
                sprite ? MarkupContext::Sprite{sprite->Name(), sprite->Size().x / sprite->Size().y}
                       : MarkupContext::Sprite{});
        }
        StyledText styled =
            mRichText ? StyledText::FromMarkup(mText, context) : StyledText::Plain(mText, context.base);
        const FontFaces& faces = mFont ? mFont->Faces() : BuiltinFontFaces();
        mShaped = std::make_unique<ShapedText>(ShapeText(std::move(styled), faces, mLetterSpacing));
    }
    return *mShaped;
}

const TextLayout& Text::Lines() {
    const Vec2 size = GetTransform()->Size();
    // The glyphs do not depend on the rectangle, so a resize lays out the same ones again.
    if (!mLines || size != mLinesBox) {
        mLines = std::make_unique<TextLayout>(LayOutText(Shaped(), Box(size)));
        mLinesBox = size;
    }
    return *mLines;
}

TextBox Text::Box(Vec2 size) const {
    return {.size = size,
            .fontSize = std::max(mFontSize, kSmallestFontSize),
            .minFontSize = mShrinkToFit ? std::max(mMinFontSize, kSmallestFontSize) : 0,
            .lineSpacing = mLineSpacing,
            .alignment = AlignmentShare(mAlignment),
            .wrap = mWrap,
            .cut = mOverflow != TextOverflow::Overflow,
            .ellipsis = mOverflow == TextOverflow::Ellipsis};
}

float Text::Magnification() const {
    const Transform& transform = *GetTransform();
    const Canvas* canvas = Canvas::RootOf(transform);
    const float canvasScale = canvas ? std::abs(canvas->GetTransform()->WorldScale().y) : 1;
    const Vec3 scale = glm::abs(transform.WorldScale());
    // Only the magnification below the canvas counts: a world scale of 3 in a canvas scaled by 2
    // gives 1.5. The larger axis decides, so a stretched text is not drawn too coarsely. A canvas
    // scaled to 0 gives 1 instead of a division by zero.
    return std::max(kLeastMagnification, canvasScale > 0 ? std::max(scale.x, scale.y) / canvasScale : 1);
}

bool Text::IsMeshStale() const {
    if (mText.empty()) {
        return false;
    }
    // The mesh's texture coordinates belong to the atlas texture that it was painted from.
    if (mPaintedAtlas != GlyphAtlas::Shared().CurrentTexture()) {
        return true;
    }
    const float magnification = Magnification();
    // Each move of the scale restarts the wait. At rest means that the value was noted in an
    // earlier frame and still holds.
    if (Differ(magnification, mSeenMagnification)) {
        mSeenMagnification = magnification;
        mSeenSinceFrame = Time::Frame();
    }
    if (mSeenSinceFrame < Time::Frame()) {
        return Differ(mSeenMagnification, mPaintedMagnification);
    }
    // Only another picture can tell whether the scale has come to rest.
    Scene::MarkChanged();
    // While the scale moves, redraw only when the text has grown by more than 1.4 times since it
    // was painted, and only if that leads to another size. Painted at 1 and now at 1.5, it is
    // redrawn for 2, then for 1.5 at rest; painted at 4 and now at 8, it stays.
    return CoarseMagnification(magnification / mPaintedMagnification) > 1 &&
           CoarseMagnification(magnification) != mPaintedMagnification;
}

void Text::BuildMesh(Mesh& mesh) {
    if (mText.empty()) {
        return;
    }
    const float magnification = Magnification();
    // mSeenSinceFrame starts at -1, below any frame number from 0 up, so a new text at scale 1 is
    // drawn exactly at once.
    const bool atRest = !Differ(magnification, mSeenMagnification) && mSeenSinceFrame < Time::Frame();
    mPaintedMagnification = atRest ? mSeenMagnification : CoarseMagnification(magnification);
    // A coarse drawing is provisional; another picture lets IsMeshStale notice that the scale has
    // come to rest.
    if (Differ(magnification, mPaintedMagnification)) {
        Scene::MarkChanged();
    }

    const Rect rect = GetTransform()->LocalRect();
    // Local y grows upwards, so the top is y plus the height; the layout counts downwards from
    // there.
    const TextPaint paint{.topLeft = {rect.x, rect.y + rect.height},
                          .pixelsPerUnit = PixelsPerUnit() * mPaintedMagnification,
                          .color = GetColor(),
                          .outlineWidth = std::max(mOutlineWidth, 0.0F),
                          .outlineColor = mOutlineColor,
                          .shadowOffset = mShadowOffset,
                          .shadowColor = mShadowColor,
                          .sprites = mSprites};
    PaintText(Shaped(), Lines(), paint, mesh);
    // Read after painting, since painting can itself move the atlas to a new texture.
    mPaintedAtlas = GlyphAtlas::Shared().CurrentTexture();
}

void Text::OnEnable() {
    Graphic::OnEnable();
    Layout::Invalidate(*GetTransform());
}

void Text::OnDisable() {
    Graphic::OnDisable();
    Layout::Invalidate(*GetTransform());
}

}  // namespace engine
