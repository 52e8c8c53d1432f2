/*
 * Breaks shaped glyphs into lines, places them in a box and converts between characters and points
 * in the result. LayOutText sets the text at full size and, if it does not fit and may shrink,
 * searches for a smaller size and sets it again. A Typesetter breaks all lines in its constructor;
 * Fits may be asked after that, and Finish comes last because it moves the layout out. The caret
 * functions walk a finished layout with the same advances times font size.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// In ems, and the same for every face: capitals and digits are centred in a line, and a label stays where it
// is when its language changes.
constexpr float kAscent = 0.96F;
constexpr float kDescent = 0.24F;
// Added between two lines when either of them has a tall glyph.
constexpr float kTallScriptLeading = 0.26F;

/// Keeps a text on its lines in a box that was made exactly its preferred size.
constexpr float kSlack = 0.05F;
constexpr float kShrinkStep = 0.5F;

/// Sets a text at one font size.
class Typesetter {
public:
    Typesetter(const ShapedText& text, const TextBox& box, float fontSize) : mText(text), mBox(box) {
        mLayout.fontSize = fontSize;
        const int count = static_cast<int>(text.glyphs.size());
        int next = 0;
        // Runs at least once, so that an empty text has a line too; Size and the caret functions
        // rely on one.
        do {
            next = AddLine(next);
        } while (next < count);
        // A newline at the very end opens one more, empty line. For "ab\n" the loop makes [0, 2)
        // and stops at 3, and this adds [3, 3).
        if (count > 0 && CharacterAt(count - 1) == U'\n') {
            AddLine(count);
        }
    }

    bool Fits() const {
        const Vec2 size = Size();
        // A split word counts as not fitting even if the lines do, so shrinking goes on until
        // words stay whole.
        return !mSplitWord && size.x <= mBox.size.x + kSlack && size.y <= mBox.size.y + kSlack;
    }

    TextLayout Finish() {
        // Cut first, so that size and alignment go by what is left.
        if (mBox.cut) {
            CutToBox();
        }
        mLayout.size = Size();
        const auto offset = [](float room, float used, float alignment) {
            // An infinite room times an alignment of 0 would be NaN. A finite room of 200 with 150
            // used and centred gives 25; a text larger than its box gets a negative offset and
            // sticks out on both sides.
            return std::isinf(room) ? 0 : (room - used) * alignment;
        };
        for (TextLine& line : mLayout.lines) {
            line.left = offset(mBox.size.x, line.width, mBox.alignment.x);
            line.baseline += offset(mBox.size.y, mLayout.size.y, mBox.alignment.y);
        }
        return std::move(mLayout);
    }

private:
    char32_t CharacterAt(int glyph) const { return mText.source.characters[mText.glyphs[glyph].character]; }
    bool IsBlank(int glyph) const { return CharacterAt(glyph) == U' '; }
    float Advance(int glyph) const { return mText.glyphs[glyph].advance * mLayout.fontSize; }

    /// Returns the first glyph of the next line.
    int AddLine(int begin) {
        const int count = static_cast<int>(mText.glyphs.size());
        int wordStart = begin;
        int clusterStart = begin;
        float width = 0;
        for (int glyph = begin; glyph < count; ++glyph) {
            if (CharacterAt(glyph) == U'\n') {
                Append(begin, glyph);
                return glyph + 1;
            }
            // Lines break only where a cluster starts, which keeps glyphs that belong together on
            // one line.
            if (mText.glyphs[glyph].startsCluster) {
                clusterStart = glyph;
                wordStart = glyph > begin && IsBlank(glyph - 1) ? glyph : wordStart;
            }
            width += Advance(glyph);
            // Blanks may hang over the edge, so they never cause a wrap. The last condition leaves
            // at least one cluster on each line, however narrow the box, so that the loop in the
            // constructor moves on.
            if (mBox.wrap && width > mBox.size.x + kSlack && !IsBlank(glyph) && clusterStart > begin) {
                mSplitWord |= wordStart == begin;
                // Break before the current word, or inside it if it began the line. With room for
                // five equal glyphs, "one three" overflows at the h; the next line starts at glyph
                // 4 and this one is [0, 3), without its blank.
                const int next = wordStart > begin ? wordStart : clusterStart;
                Append(begin, WithoutTrailingBlanks(begin, next));
                return next;
            }
        }
        Append(begin, count);
        return count;
    }

    int WithoutTrailingBlanks(int begin, int end) const {
        while (end > begin && IsBlank(end - 1)) {
            --end;
        }
        return end;
    }

    void Append(int begin, int end) {
        TextLine line{begin, end};
        // A line without glyphs gets the height of unscaled text; otherwise the largest scale on
        // the line counts, even when it is below 1.
        float scale = begin == end ? 1 : 0;
        bool tall = false;
        for (int glyph = begin; glyph < end; ++glyph) {
            line.width += Advance(glyph);
            scale = std::max(scale, mText.source.styles[mText.glyphs[glyph].style].scale);
            tall |= mText.glyphs[glyph].tall;
        }
        const float em = scale * mLayout.fontSize;
        line.ascent = kAscent * em;
        line.descent = kDescent * em;
        line.baseline = line.ascent;
        if (!mLayout.lines.empty()) {
            const TextLine& above = mLayout.lines.back();
            const float leading = tall || mLastLineTall ? kTallScriptLeading * em : 0;
            // Line spacing stretches the distance between baselines but not the place of the
            // first. At size 36 the second baseline is at 77.76, or at 99.36 with a spacing of
            // 1.5.
            line.baseline = above.baseline + (above.descent + leading + line.ascent) * mBox.lineSpacing;
        }
        mLastLineTall = tall;
        mLayout.lines.push_back(line);
    }

    Vec2 Size() const {
        const TextLine& last = mLayout.lines.back();
        return {std::ranges::max(mLayout.lines, {}, &TextLine::width).width, last.baseline + last.descent};
    }

    /// The first line stays however low the box is: a label that vanishes is worse than one that sticks out.
    void CutToBox() {
        std::vector<TextLine>& lines = mLayout.lines;
        bool linesDropped = false;
        while (lines.size() > 1 && lines.back().baseline + lines.back().descent > mBox.size.y + kSlack) {
            lines.pop_back();
            linesDropped = true;
        }
        for (TextLine& line : lines) {
            // When lines were dropped, the last one left is shortened even if it fits, since that
            // is what sets `cut` and the ellipsis.
            if (line.width > mBox.size.x + kSlack || (linesDropped && &line == &lines.back())) {
                Shorten(line);
            }
        }
    }

    void Shorten(TextLine& line) {
        mLayout.cut = true;
        line.ellipsis = mBox.ellipsis;
        // The ellipsis takes its room first: a line of 95 in a box of 100 becomes 107 with an
        // ellipsis of 12, and loses a glyph of 10 to end at 97. Blanks before the ellipsis go too.
        line.width += line.ellipsis ? mText.ellipsis.advance * mLayout.fontSize : 0;
        while (line.end > line.begin && (line.width > mBox.size.x + kSlack || IsBlank(line.end - 1))) {
            // Removes whole clusters, so no letter stays behind without its marks.
            do {
                line.width -= Advance(--line.end);
            } while (!mText.glyphs[line.end].startsCluster);
        }
    }

    const ShapedText& mText;
    const TextBox& mBox;
    TextLayout mLayout;
    bool mSplitWord = false;
    bool mLastLineTall = false;
};

float LargestFittingSize(const ShapedText& text, const TextBox& box) {
    // Counted in steps below the full size.
    int tooLarge = 0;
    // The smallest size counts as fitting without being tried, so it is the answer when nothing
    // fits. From 36 down to 18 there are 36 steps.
    int fitting = static_cast<int>(std::ceil((box.fontSize - box.minFontSize) / kShrinkStep));
    const auto sizeAt = [&box](int step) {
        return std::max(box.minFontSize, box.fontSize - static_cast<float>(step) * kShrinkStep);
    };
    // `tooLarge` starts at the full size, which the caller has already found not to fit. The
    // halving takes for granted that a text which fits at one size also fits at smaller ones.
    while (fitting - tooLarge > 1) {
        const int middle = (fitting + tooLarge) / 2;
        (Typesetter(text, box, sizeAt(middle)).Fits() ? fitting : tooLarge) = middle;
    }
    return sizeAt(fitting);
}

/// The character that a glyph starts at; the text's length for the place after the last glyph.
int CharacterOf(const ShapedText& text, int glyph) {
    return glyph < std::ssize(text.glyphs) ? text.glyphs[glyph].character
                                           : static_cast<int>(text.source.characters.size());
}

}  // namespace

TextLayout LayOutText(const ShapedText& text, const TextBox& box) {
    Typesetter fullSize(text, box, box.fontSize);
    const bool mayShrink = box.minFontSize > 0 && box.minFontSize < box.fontSize;
    if (!mayShrink || fullSize.Fits()) {
        return fullSize.Finish();
    }
    return Typesetter(text, box, LargestFittingSize(text, box)).Finish();
}

CaretPlace PlaceCaret(const ShapedText& text, const TextLayout& layout, int character) {
    int index = static_cast<int>(layout.lines.size()) - 1;
    // Searched from the bottom, so a character that starts a line gets its caret there and not at
    // the end of the line above.
    while (index > 0 && CharacterOf(text, layout.lines[index].begin) > character) {
        --index;
    }
    const TextLine& line = layout.lines[index];
    float x = line.left;
    for (int glyph = line.begin; glyph < line.end && text.glyphs[glyph].character < character; ++glyph) {
        x += text.glyphs[glyph].advance * layout.fontSize;
    }
    return {index, x};
}

int NearestCharacter(const ShapedText& text, const TextLayout& layout, Vec2 point) {
    const auto line = std::find_if(
        layout.lines.begin(), layout.lines.end() - 1,
        [&](const TextLine& candidate) { return point.y <= candidate.baseline + candidate.descent; });
    float x = line->left;
    for (int glyph = line->begin; glyph < line->end; ++glyph) {
        const float advance = text.glyphs[glyph].advance * layout.fontSize;
        // The middle of a glyph decides: for one 10 wide at x = 20, a point at 24 is before it and
        // one at 26 goes on. Carets never land inside a cluster.
        if (text.glyphs[glyph].startsCluster && point.x < x + advance / 2) {
            return text.glyphs[glyph].character;
        }
        x += advance;
    }
    // Past the end of a line this is the blank or newline that ended it, for which PlaceCaret
    // still answers with the same line.
    return CharacterOf(text, line->end);
}

}  // namespace engine
