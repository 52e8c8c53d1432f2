/*
 * Converts pictures with straight alpha to premultiplied ones and shrinks them by averaging blocks
 * of pixels. PremultipliedLevel works from a whole picture, LevelsFromStrips from strips of rows,
 * with the same block borders and the same rounding in Mean, so both give equal pixels.
 * LevelsFromStrips carries the sums of an unfinished row from one Add to the next, so the strips
 * must come in order and without gaps.
 */
#include "engine/canvas/render/Pixels.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

/// Of premultiplied red, green, blue and alpha, each summed over so many pixels, times 255.
Color32 Mean(const unsigned* sums, unsigned total) {
    // Half the divisor is added to round to nearest: a sum of 1530 over 4 pixels, total 1020,
    // gives 2 rather than 1.
    const auto mean = [total](unsigned sum) { return static_cast<std::uint8_t>((sum + total / 2) / total); };
    return {mean(sums[0]), mean(sums[1]), mean(sums[2]), mean(sums[3])};
}

/// The premultiplied mean of the pixels from (left, bottom) up to but without (right, top).
Color32 Average(const Bitmap& source, int left, int bottom, int right, int top) {
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    unsigned alpha = 0;
    for (int y = bottom; y < top; ++y) {
        const Color32* row = &source.At(0, y);
        for (int x = left; x < right; ++x) {
            // Weighting by alpha keeps the hidden colour of clear pixels out of the mean. A pixel
            // adds at most 255 * 255, so a block of 256 by 256 still fits in 32 bits.
            red += row[x].r * row[x].a;
            green += row[x].g * row[x].a;
            blue += row[x].b * row[x].a;
            alpha += row[x].a * 255U;
        }
    }
    const std::array sums{red, green, blue, alpha};
    return Mean(sums.data(), (right - left) * (top - bottom) * 255U);
}

}  // namespace

Bitmap PremultipliedRegion(const Bitmap& source, PixelRect region) {
    Bitmap result(region.width, region.height);
    for (int y = 0; y < region.height; ++y) {
        const Color32* row = &source.At(region.x, region.y + y);
        std::transform(row, row + region.width, &result.At(0, y), Premultiplied);
    }
    return result;
}

PixelSize SizeOfLevel(int width, int height, int level) {
    // At level 2, 8 by 2 becomes 2 by 1, as 2 >> 2 would be 0.
    return {std::max(width >> level, 1), std::max(height >> level, 1)};
}

Bitmap PremultipliedLevel(const Bitmap& source, int level) {
    if (level == 0) {
        return PremultipliedRegion(source, {0, 0, source.width, source.height});
    }
    const PixelSize size = SizeOfLevel(source.width, source.height, level);
    Bitmap result(size.width, size.height);
    for (int y = 0; y < result.height; ++y) {
        // Borders are scaled, not doubled, so that odd sizes lose no row: 5 rows at level 1 make
        // 2, from rows 0 to 1 and 2 to 4.
        const int bottom = y * source.height / result.height;
        const int top = (y + 1) * source.height / result.height;
        for (int x = 0; x < result.width; ++x) {
            result.At(x, y) = Average(source, x * source.width / result.width, bottom,
                                      (x + 1) * source.width / result.width, top);
        }
    }
    return result;
}

LevelsFromStrips::LevelsFromStrips(int width, int height, int first, int last, Rows rows)
    : mWidth(width), mHeight(height), mHasFullSize(first == 0), mRows(std::move(rows)) {
    // Level 0 needs no sums; Add hands on the strip itself.
    for (int level = std::max(first, 1); level <= last; ++level) {
        const PixelSize size = SizeOfLevel(width, height, level);
        mLevels.push_back({level, size, 0, std::vector<unsigned>(static_cast<std::size_t>(size.width) * 4)});
    }
}

void LevelsFromStrips::Add(Bitmap& strip) {
    const int end = mNextRow + strip.height;
    for (Level& level : mLevels) {
        // A row of the level averages the source rows from row * H / h up to (row + 1) * H / h, which do
        // not line up with the strips.
        const auto top = [this, &level](int row) { return (row + 1) * mHeight / level.size.height; };
        const int bottom = level.row;
        // Counts the rows this strip completes, to size the bitmap before filling it. With 5 rows
        // in strips of 2, level 1 gets its first row from the first strip, none from the second
        // and its last from the third.
        int finished = bottom;
        while (finished < level.size.height && top(finished) <= end) {
            ++finished;
        }
        Bitmap made;
        if (finished > bottom) {
            made = Bitmap(level.size.width, finished - bottom);
        }
        for (int y = 0; y < strip.height; ++y) {
            AddRow(level, &strip.At(0, y));
            // A level is never taller than the picture, so one source row ends at most one of its
            // rows.
            if (mNextRow + y + 1 == top(level.row)) {
                FinishRow(level, &made.At(0, level.row - bottom));
                ++level.row;
            }
        }
        if (finished > bottom) {
            mRows(level.number, bottom, made);
        }
    }
    // Comes last because it overwrites the strip, and the sums above need straight alpha.
    if (mHasFullSize) {
        std::ranges::transform(strip.pixels, strip.pixels.begin(), Premultiplied);
        mRows(0, mNextRow, strip);
    }
    mNextRow = end;
}

void LevelsFromStrips::AddRow(Level& level, const Color32* row) const {
    for (int x = 0; x < level.size.width; ++x) {
        unsigned* sums = &level.sums[static_cast<std::size_t>(x) * 4];
        for (int column = x * mWidth / level.size.width; column < (x + 1) * mWidth / level.size.width;
             ++column) {
            const Color32 pixel = row[column];
            sums[0] += pixel.r * pixel.a;
            sums[1] += pixel.g * pixel.a;
            sums[2] += pixel.b * pixel.a;
            sums[3] += pixel.a * 255U;
        }
    }
}

void LevelsFromStrips::FinishRow(Level& level, Color32* into) const {
    const int bottom = level.row * mHeight / level.size.height;
    const int top = (level.row + 1) * mHeight / level.size.height;
    for (int x = 0; x < level.size.width; ++x) {
        unsigned* sums = &level.sums[static_cast<std::size_t>(x) * 4];
        const int left = x * mWidth / level.size.width;
        const int right = (x + 1) * mWidth / level.size.width;
        into[x] = Mean(sums, static_cast<unsigned>((right - left) * (top - bottom)) * 255U);
        // The sums serve the next row too, which must start from zero.
        std::fill_n(sums, 4, 0U);
    }
}

}  // namespace engine
