/*
 * Checks the way from markup to lines stage by stage: markup becomes characters with styles, these
 * become glyphs, and the glyphs are laid out in a box. The helpers run this way with the built-in
 * faces and give back a width or the lines as strings. Most boxes are sized by measuring a sample
 * text, so the expectations do not depend on the widths of particular glyphs.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Utf.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;

ShapedText Shape(std::string_view markup) {
    return ShapeText(StyledText::FromMarkup(markup, {}), BuiltinFontFaces());
}

float WidthOf(std::string_view markup) {
    return LayOutText(Shape(markup), {}).size.x;
}

std::vector<std::string> LinesOf(std::string_view markup, const TextBox& box) {
    const ShapedText text = Shape(markup);
    const std::u32string& characters = text.source.characters;
    // Turns a glyph index into an index of the source characters, which differ as soon as letters
    // join into one glyph. A line's end is one past its last glyph, so for the last line it maps
    // to the end of the text.
    const auto start = [&](int glyph) -> std::size_t {
        return glyph < std::ssize(text.glyphs) ? text.glyphs[glyph].character : characters.size();
    };
    std::vector<std::string> lines;
    for (const TextLine& line : LayOutText(text, box).lines) {
        const std::string shown =
            EncodeUtf8(characters.substr(start(line.begin), start(line.end) - start(line.begin)));
        // The ellipsis is not part of the source characters, so it is added here to show up in the
        // comparison.
        lines.push_back(shown + (line.ellipsis ? "…" : ""));
    }
    return lines;
}

TEST(StyledText, TagsNestAndEnd) {
    // The base size of 40 turns <size=20> into a scale of 0.5. Coin is second in the list and so
    // has index 1.
    const MarkupContext context{.fontSize = 40, .sprites = {{"Gem"}, {"Coin", 2}}};
    const StyledText text = StyledText::FromMarkup(
        "<color=red>a<color=#00f><b>b</b></color>c</color><size=20>d</size><alpha=#00>e<sprite name=Coin>f",
        context);
    const auto style = [&](int index) { return text.styles[text.styleOf[index]]; };

    // A sprite takes up one character, U+FFFC, which keeps styles and characters in step: it has
    // index 5 and the f after it 6.
    ASSERT_EQ(text.characters, U"abcde\uFFFCf");
    EXPECT_EQ(style(1).color, (Color{0, 0, 1, 1}));
    EXPECT_TRUE(style(1).bold);
    EXPECT_EQ(style(2).color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(style(2).bold);
    EXPECT_FALSE(style(3).color);
    EXPECT_EQ(style(3).scale, 0.5F);
    EXPECT_EQ(style(4).alpha, 0);
    EXPECT_EQ(style(5).sprite->index, 1);
    EXPECT_FALSE(style(6).sprite);
}

TEST(StyledText, WhatIsNoTagStaysText) {
    // Unknown names, bad values and unclosed brackets must come back letter for letter, so that
    // ordinary text with a "<" in it is not lost.
    for (const std::string_view text : {"1 < 2 > 0", "<", "<>", "<b", "<color=nope>x", "<size=0>x",
                                        "<size=huge>", "<alpha=>", "<script>"}) {
        EXPECT_EQ(EncodeUtf8(StyledText::FromMarkup(text, {}).characters), text);
    }
    // Unlike those, closing tags with nothing to close and a sprite of an unknown name vanish. The
    // byte FF cannot occur in UTF-8 and becomes U+FFFD.
    EXPECT_EQ(StyledText::FromMarkup("</b></color>a<sprite name=Gone>\xFF", {}).characters, U"a\uFFFD");
}

TEST(ShapedText, EveryScriptHasGlyphsAndJoinsItsLetters) {
    for (const std::string_view conjunct : {"क्ष", "ಕ್ಷ", "క్ష"}) {
        for (const std::string tag : {"", "<b>"}) {
            const ShapedText text = Shape(tag + "A₹" + std::string(conjunct));
            EXPECT_EQ(text.source.characters, U"A₹" + DecodeUtf8(conjunct));
            // Each conjunct is three code points, so with the A and the rupee sign five glyphs
            // would mean that nothing had joined.
            EXPECT_LT(text.glyphs.size(), 5U) << conjunct << " was not joined";
            for (const ShapedGlyph& glyph : text.glyphs) {
                // Glyph 0 is what a font shows for a character it lacks.
                EXPECT_NE(glyph.glyph, 0U) << conjunct;
            }
        }
    }
    // A character that none of the faces has is replaced by a question mark in the source itself.
    EXPECT_EQ(Shape("Raj\U0001F600").source.characters, U"Raj?");
}

using FontFaceTest = test::EngineTest;

TEST_F(FontFaceTest, ADamagedFaceFailsOnceAndTheNextFaceStandsIn) {
    static const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
    const auto damaged = std::make_shared<const FontFace>("Damaged", std::span(junk));
    FontFaces faces = BuiltinFontFaces();
    faces.regular.insert(faces.regular.begin(), damaged);
    // The second pass asks the broken face again. It must go on giving empty answers, while the
    // log holds a single entry for both passes.
    for (int pass = 0; pass < 2; ++pass) {
        const ShapedText text = ShapeText(StyledText::FromMarkup("Raj", {}), faces);
        ASSERT_EQ(text.glyphs.size(), 3U);
        EXPECT_NE(text.glyphs[0].face, damaged.get());
        EXPECT_FALSE(damaged->Has(U'R'));
        EXPECT_THAT(damaged->Shape(U"Raj", 0, 3), testing::IsEmpty());
        EXPECT_THAT(damaged->Draw({.glyph = 1, .size = 40}).coverage, testing::IsEmpty());
    }
    EXPECT_THAT(mLog.Problems(), ElementsAre(testing::HasSubstr("Damaged")));
}

TEST(ShapedText, MarksPiledOnALetterStayNearItsLine) {
    // Marks above, marks below with a zero-width joiner between them, and marks above with a
    // grapheme joiner between them. Stacked 2000 high, they must neither climb away from the line
    // nor widen it.
    for (const std::u32string_view marks : {U"\u0301", U"\u0316\u200D", U"\u0308\u034F"}) {
        std::u32string name = U"x";
        for (int count = 0; count < 2000; ++count) {
            name += marks;
        }
        const std::string piled = EncodeUtf8(name) + "y";
        for (const ShapedGlyph& glyph : Shape(piled).glyphs) {
            ASSERT_LT(std::abs(glyph.y), 1.5F);
        }
        EXPECT_NEAR(WidthOf(piled), WidthOf("xy"), 2);
    }
}

TEST(TextLayout, WrapsAtBlanksAndInsideAWordOnlyWhenItMust) {
    // Exactly as wide as the given text and too high to matter, so only the width decides where
    // lines break.
    const auto narrow = [](std::string_view fits) { return TextBox{.size = {WidthOf(fits), 1000}}; };
    EXPECT_THAT(LinesOf("one two three", narrow("one two")), ElementsAre("one two", "three"));
    EXPECT_THAT(LinesOf("0000000", narrow("000")), ElementsAre("000", "000", "0"));
    // A line break at the very end opens one more, empty line, and an empty text still has one
    // line.
    EXPECT_THAT(LinesOf("a\n\nb\n", {}), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(LinesOf("", {}), ElementsAre(""));
    // With no width at all each line still takes one unit, and a consonant is not parted from its
    // vowel sign.
    EXPECT_THAT(LinesOf("किकि", {.size = {0, 0}}), ElementsAre("कि", "कि"));
}

TEST(TextLayout, CutsToTheBoxButKeepsTheFirstLine) {
    // Includes the ellipsis, so three digits and the ellipsis just fit.
    const float width = WidthOf("000…");
    // A height of 1 holds no line at all, yet the first one stays.
    EXPECT_THAT(LinesOf("00000000", {.size = {width, 1}, .wrap = false, .cut = true, .ellipsis = true}),
                ElementsAre("000…"));
    // At the default size of 36 a line is about 43 high, so 90 holds two lines and 50 holds one.
    // The ellipsis appears only where it is asked for and something was cut.
    EXPECT_THAT(LinesOf("000 111 222", {.size = {width, 90}, .cut = true, .ellipsis = true}),
                ElementsAre("000", "111…"));
    EXPECT_THAT(LinesOf("000 111 222", {.size = {width, 50}, .cut = true}), ElementsAre("000"));
    EXPECT_THAT(LinesOf("000", {.size = {width, 50}, .cut = true, .ellipsis = true}), ElementsAre("000"));
}

TEST(TextLayout, ShrinksJustEnoughAndRatherThanSplitAWord) {
    const ShapedText text = Shape("Matchmaking");
    const float width = WidthOf("Matchmaking");
    const auto sizeIn = [&](Vec2 box) { return LayOutText(text, {.size = box, .minFontSize = 10}).fontSize; };
    EXPECT_EQ(sizeIn({width, 500}), 36);
    // Half the width could be met by splitting the word at full size, but the size is halved
    // instead.
    EXPECT_EQ(sizeIn({width / 2, 500}), 18);
    // A line is 1.2 times as high as its font size, so a height of 24 allows 20. The last case
    // stops at the minimum of 10 although the text still does not fit.
    EXPECT_EQ(sizeIn({width, 24}), 20);
    EXPECT_EQ(sizeIn({1, 1}), 10);
}

}  // namespace
}  // namespace engine
