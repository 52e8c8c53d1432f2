#pragma once

#include "engine/assets/Texture.h"

#include <functional>

// Drawing uses premultiplied alpha throughout: blending a clear pixel with its neighbour then leaves no
// fringe.

namespace engine {

/// The product of two shares that count from 0 to 255.
constexpr std::uint8_t MultiplyBytes(unsigned first, unsigned second) {
    const unsigned product = first * second + 128;
    return static_cast<std::uint8_t>((product + (product >> 8)) >> 8);
}

inline Color32 Premultiplied(Color32 color) {
    return {MultiplyBytes(color.r, color.a), MultiplyBytes(color.g, color.a), MultiplyBytes(color.b, color.a),
            color.a};
}

inline Color32 Modulated(Color32 color, Color32 factor) {
    return {MultiplyBytes(color.r, factor.r), MultiplyBytes(color.g, factor.g),
            MultiplyBytes(color.b, factor.b), MultiplyBytes(color.a, factor.a)};
}

/// A premultiplied copy of a part of a picture with straight alpha.
Bitmap PremultipliedRegion(const Bitmap& source, PixelRect region);

/// The size of a picture halved `level` times, never less than a pixel.
PixelSize SizeOfLevel(int width, int height, int level);

/// A premultiplied copy of a picture with straight alpha, halved `level` times.
Bitmap PremultipliedLevel(const Bitmap& source, int level);

/// Makes premultiplied levels of a picture with straight alpha, as PremultipliedLevel does, from its rows
/// given a strip at a time from the bottom up, so that the whole picture is never needed. The rows of each
/// level are handed on as soon as the strips that they average have come.
class LevelsFromStrips {
public:
    /// Rows of `level` from `bottom` up.
    using Rows = std::function<void(int level, int bottom, const Bitmap& rows)>;

    /// Levels `first` to `last`.
    LevelsFromStrips(int width, int height, int first, int last, Rows rows);

    /// The rows that follow those given before, the whole width. They are premultiplied in place.
    void Add(Bitmap& strip);

private:
    struct Level {
        int number = 0;
        PixelSize size;
        /// The row being made, and its sums: four for each of its pixels.
        int row = 0;
        std::vector<unsigned> sums;
    };

    void AddRow(Level& level, const Color32* row) const;
    void FinishRow(Level& level, Color32* into) const;

    int mWidth;
    int mHeight;
    bool mHasFullSize;
    std::vector<Level> mLevels;
    int mNextRow = 0;
    Rows mRows;
};

}  // namespace engine
