#pragma once

#include <memory>
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/layout/Layout.h"

namespace engine {

class Font;
class Sprite;
struct ShapedText;
struct TextBox;
struct TextLayout;

/// What becomes of a text that is larger than its rectangle. Its first line always stays.
enum class TextOverflow { Overflow, Ellipsis, Truncate };

/// Scene data: {"bold", "italic", "underline"}.
struct FontStyle {
    static void Describe(Type<FontStyle>& type);

    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontStyle&) const = default;
};

/// Shows UTF-8 text in any of the built-in scripts, drawn for the pixels it covers. StyledText.h lists the
/// tags of rich text; switch them off for a text that somebody else wrote. A line is 1.2 times the font size
/// high.
///
/// Scene data: text, font, fontSize, bold, italic, underline, alignment (centred by default), wrap, overflow,
/// shrinkToFit, minFontSize, lineSpacing (a factor), letterSpacing (in ems), richText, sprites (for
/// `<sprite name=X>`), outlineWidth, outlineColor, shadowOffset, shadowColor.
class Text : public Graphic, public LayoutSource {
public:
    static void Describe(Type<Text>& type);

    Text();
    ~Text() override;

    const std::string& GetText() const { return mText; }
    void SetText(std::string text);
    /// Raised when any text has been set to something new.
    static Event<Ref<Text>>& Changed();

    /// Empty for the default font.
    const Ref<Font>& GetFont() const { return mFont; }
    void SetFont(const Ref<Font>& font);
    float FontSize() const { return mFontSize; }
    void SetFontSize(float size);
    FontStyle Style() const { return {mBold, mItalic, mUnderline}; }
    void SetStyle(FontStyle style);

    Alignment GetAlignment() const { return mAlignment; }
    void SetAlignment(Alignment alignment);
    void SetWrap(bool wrap);
    void SetOverflow(TextOverflow overflow);
    /// Lets the font shrink as far as `minFontSize` to make the text fit; 0 switches that off.
    void SetShrinkToFit(float minFontSize);
    bool IsRichText() const { return mRichText; }
    void SetRichText(bool rich);
    void SetSprites(std::vector<Ref<Sprite>> sprites);
    void SetOutline(float width, Color color);
    void SetShadow(Vec2 offset, Color color);

    /// Of the longest line, were nothing wrapped or shrunk.
    float PreferredWidth();
    /// At the rectangle's present width and the full font size.
    float PreferredHeight();
    /// Whether all of the text shows inside the rectangle.
    bool Fits();

    /// The glyphs and their lines in the rectangle, valid until anything changes.
    const ShapedText& Shaped();
    const TextLayout& Lines();

    LayoutSize Measure(Axis axis) override;
    bool SnapsToPixels() const override { return true; }

protected:
    void BuildMesh(Mesh& mesh) override;
    bool IsMeshStale() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    void Change(T& field, T value);
    TextBox Box(Vec2 size) const;
    /// How much the object is magnified within its canvas.
    float Magnification() const;

    std::string mText;
    Ref<Font> mFont;
    float mFontSize = 36;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    Alignment mAlignment = Alignment::MiddleCenter;
    bool mWrap = true;
    TextOverflow mOverflow = TextOverflow::Overflow;
    bool mShrinkToFit = false;
    float mMinFontSize = 18;
    float mLineSpacing = 1;
    float mLetterSpacing = 0;
    bool mRichText = true;
    std::vector<Ref<Sprite>> mSprites;
    float mOutlineWidth = 0;
    Color mOutlineColor = Color::kBlack;
    Vec2 mShadowOffset{0};
    Color mShadowColor{0, 0, 0, 0.5F};

    std::unique_ptr<ShapedText> mShaped;
    std::unique_ptr<TextLayout> mLines;
    Vec2 mLinesBox{0};

    Ref<Texture> mPaintedAtlas;
    float mPaintedMagnification = 1;
    mutable float mSeenMagnification = 1;
    mutable std::int64_t mSeenSinceFrame = -1;
};

}  // namespace engine
