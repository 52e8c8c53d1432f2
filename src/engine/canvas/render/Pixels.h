#pragma once

#include "engine/assets/Texture.h"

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

/// A premultiplied copy of a picture with straight alpha, halved `level` times.
Bitmap PremultipliedLevel(const Bitmap& source, int level);

}  // namespace engine
