#include "engine/canvas/render/Pixels.h"

#include <algorithm>

namespace engine {

namespace {

/// The premultiplied mean of the pixels from (left, bottom) up to but without (right, top).
Color32 Average(const Bitmap& source, int left, int bottom, int right, int top) {
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    unsigned alpha = 0;
    for (int y = bottom; y < top; ++y) {
        const Color32* row = &source.At(0, y);
        for (int x = left; x < right; ++x) {
            red += row[x].r * row[x].a;
            green += row[x].g * row[x].a;
            blue += row[x].b * row[x].a;
            alpha += row[x].a * 255U;
        }
    }
    const unsigned total = (right - left) * (top - bottom) * 255U;
    const auto mean = [total](unsigned sum) { return static_cast<std::uint8_t>((sum + total / 2) / total); };
    return {mean(red), mean(green), mean(blue), mean(alpha)};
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

Bitmap PremultipliedLevel(const Bitmap& source, int level) {
    if (level == 0) {
        return PremultipliedRegion(source, {0, 0, source.width, source.height});
    }
    Bitmap result(std::max(source.width >> level, 1), std::max(source.height >> level, 1));
    for (int y = 0; y < result.height; ++y) {
        const int bottom = y * source.height / result.height;
        const int top = (y + 1) * source.height / result.height;
        for (int x = 0; x < result.width; ++x) {
            result.At(x, y) = Average(source, x * source.width / result.width, bottom,
                                      (x + 1) * source.width / result.width, top);
        }
    }
    return result;
}

}  // namespace engine
