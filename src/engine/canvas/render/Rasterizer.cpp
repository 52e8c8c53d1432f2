/*
 * Paints a DrawList into a bitmap on the processor. Paint drops outdated texture copies, fills the
 * background, then goes through the batches in order, setting each triangle over what is there
 * already. PixelsFor supplies a premultiplied copy of the texture level, kept in mCopies from one
 * picture to the next. Triangle turns texture coordinates and colours into ramps over x and y,
 * finds each row's span from its edges, and blends the pixels whose centres lie in it.
 */
#include "engine/canvas/render/Rasterizer.h"

#include "engine/canvas/render/Pixels.h"
#include "engine/canvas/render/Polygon.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

/// A value that changes evenly across a triangle.
struct Ramp {
    // Here x and y count from the triangle's lowest corner, where the value is origin.
    float At(float x, float y) const { return origin + perX * x + perY * y; }

    float origin = 0;
    float perX = 0;
    float perY = 0;
};

/// Blends all four channels of two packed colours at once; the weight counts from 0 to 256.
std::uint32_t Mix(std::uint32_t from, std::uint32_t to, std::uint32_t weight) {
    constexpr std::uint32_t kLanes = 0x00FF00FF;
    constexpr std::uint32_t kHalf = 0x00800080;
    // Two channels share a word, each with 16 bits of room. 255 * 256 + 128 is 65408, so none
    // carries into its neighbour. 0 and 200 at weight 64 give 50.
    const std::uint32_t even = (from & kLanes) * (256 - weight) + (to & kLanes) * weight + kHalf;
    const std::uint32_t odd = (from >> 8 & kLanes) * (256 - weight) + (to >> 8 & kLanes) * weight + kHalf;
    return (even >> 8 & kLanes) | (odd & ~kLanes);
}

Color32 Sample(const Bitmap& texture, float u, float v) {
    // In 256ths of a texel, from the centre of the first.
    const auto fixed = [](float share, int size) {
        // Half a texel is 128; the half left over rounds to nearest when cut to int. With 4
        // texels, 0.5 gives 384: texel 1 and 128 / 256 of the way to texel 2.
        const float position = Clamp01(share) * static_cast<float>(size * 256) - 127.5F;
        return std::clamp(static_cast<int>(position), 0, (size - 1) * 256);
    };
    const int x = fixed(u, texture.width);
    const int y = fixed(v, texture.height);
    const Color32* texel = &texture.At(x >> 8, y >> 8);
    // At the last texel the fraction is 0, so the neighbour past the edge is never read.
    const int right = (x & 255) != 0 ? 1 : 0;
    const int up = (y & 255) != 0 ? texture.width : 0;
    const auto row = [&](int start) {
        return Mix(std::bit_cast<std::uint32_t>(texel[start]),
                   std::bit_cast<std::uint32_t>(texel[start + right]), x & 255);
    };
    return std::bit_cast<Color32>(Mix(row(0), row(up), y & 255));
}

void PaintOver(Color32& target, Color32 paint) {
    const auto over = [behind = 255U - paint.a](std::uint8_t front, std::uint8_t back) {
        // Additive paint has alpha 0 and keeps all of the back, so the sum can pass 255: 100 over
        // 200 would be 300.
        return static_cast<std::uint8_t>(std::min(front + MultiplyBytes(back, behind), 255));
    };
    target = {over(paint.r, target.r), over(paint.g, target.g), over(paint.b, target.b), 255};
}

/// The first pixel whose centre is at or after the coordinate.
int FirstPixel(float coordinate, int size) {
    // Coordinate 2.5 gives 2 and 2.6 gives 3. Serving both as start and as exclusive end, it
    // leaves a centre on a shared edge to just one side. Clamped while still a float, since int
    // cannot hold every float.
    return static_cast<int>(std::clamp(std::ceil(coordinate - 0.5F), 0.0F, static_cast<float>(size)));
}

/// Paints the pixels whose centres are in a triangle. Of two triangles that share an edge, exactly one gets a
/// pixel on it.
class Triangle {
public:
    Triangle(std::array<Vertex, 3> corners, const Bitmap* texture) : mCorners(corners), mTexture(texture) {
        std::sort(mCorners.begin(), mCorners.end(), [](const Vertex& first, const Vertex& second) {
            return first.position.y < second.position.y;
        });
        // The sign depends on which way round the corners run after sorting. RampOf divides by it
        // and PaintRow orders the edges, so either way works.
        mArea =
            Cross(mCorners[1].position - mCorners[0].position, mCorners[2].position - mCorners[0].position);
    }

    void Paint(Bitmap& target) {
        // Zero, subnormal, infinite or NaN areas would spoil the division in RampOf.
        if (!std::isnormal(mArea)) {
            return;
        }
        mU = RampOf([](const Vertex& corner) { return corner.uv.x; });
        mV = RampOf([](const Vertex& corner) { return corner.uv.y; });
        mIsFlat = true;
        for (std::size_t channel = 0; channel < mColor.size(); ++channel) {
            mColor[channel] = RampOf([channel](const Vertex& corner) {
                return static_cast<float>(std::bit_cast<std::array<std::uint8_t, 4>>(corner.color)[channel]);
            });
            // Without a slope in any channel the first corner's colour serves for every pixel,
            // sparing ColorAt.
            mIsFlat = mIsFlat && mColor[channel].perX == 0 && mColor[channel].perY == 0;
        }
        const int end = FirstPixel(mCorners[2].position.y, target.height);
        for (int y = FirstPixel(mCorners[0].position.y, target.height); y < end; ++y) {
            PaintRow(target, y);
        }
    }

private:
    template <typename Value>
    Ramp RampOf(Value value) const {
        const Vec2 first = mCorners[1].position - mCorners[0].position;
        const Vec2 second = mCorners[2].position - mCorners[0].position;
        const float origin = value(mCorners[0]);
        const float firstRise = value(mCorners[1]) - origin;
        const float secondRise = value(mCorners[2]) - origin;
        // Solves for the two slopes that meet both rises. Edges (4, 0) and (0, 4) with rises 8 and
        // 0 give 8 * 4 / 16 = 2 per x and 0 per y.
        return {origin, (firstRise * second.y - secondRise * first.y) / mArea,
                (secondRise * first.x - firstRise * second.x) / mArea};
    }

    float EdgeX(int lower, int upper, float y) const {
        const Vec2 from = mCorners[lower].position;
        const Vec2 to = mCorners[upper].position;
        // Measured from the lower end in both triangles that share an edge, so both get the same
        // x, with no gap or double pixel between them. A level edge would divide by zero.
        return to.y > from.y ? from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y) : from.x;
    }

    Color32 ColorAt(float x, float y) const {
        const auto channel = [&](int index) {
            return static_cast<std::uint8_t>(std::clamp(mColor[index].At(x, y) + 0.5F, 0.0F, 255.0F));
        };
        return {channel(0), channel(1), channel(2), channel(3)};
    }

    void PaintRow(Bitmap& target, int row) const {
        const float centre = static_cast<float>(row) + 0.5F;
        const float longEdge = EdgeX(0, 2, centre);
        // The long edge runs from the lowest to the highest corner; the two short ones face it and
        // change over at the middle corner. Either may be on the left.
        const float shortEdge = centre < mCorners[1].position.y ? EdgeX(0, 1, centre) : EdgeX(1, 2, centre);
        const int end = FirstPixel(std::max(longEdge, shortEdge), target.width);
        const float y = centre - mCorners[0].position.y;
        Color32* pixels = &target.At(0, row);
        for (int column = FirstPixel(std::min(longEdge, shortEdge), target.width); column < end; ++column) {
            const float x = static_cast<float>(column) + 0.5F - mCorners[0].position.x;
            const Color32 color = mIsFlat ? mCorners[0].color : ColorAt(x, y);
            PaintOver(pixels[column], mTexture != nullptr
                                          ? Modulated(Sample(*mTexture, mU.At(x, y), mV.At(x, y)), color)
                                          : color);
        }
    }

    std::array<Vertex, 3> mCorners;
    const Bitmap* mTexture;
    float mArea = 0;
    Ramp mU;
    Ramp mV;
    std::array<Ramp, 4> mColor;
    bool mIsFlat = true;
};

}  // namespace

Bitmap Rasterizer::Paint(const DrawList& list) {
    // Must come before PixelsFor, which reuses a copy without checking its revision. The key holds
    // a bare pointer, so a new texture at a freed address could otherwise find the old pixels.
    std::erase_if(mCopies, [](const auto& entry) {
        const Copy& copy = entry.second;
        return !copy.texture || copy.texture->Revision() != copy.revision;
    });
    Color32 background = list.Background();
    background.a = 255;
    Bitmap picture(list.Width(), list.Height(), background);
    for (const DrawList::Batch& batch : list.Batches()) {
        const Bitmap* texture = PixelsFor(batch);
        for (std::size_t index = 0; index < batch.indices.size(); index += 3) {
            Triangle({batch.vertices[batch.indices[index]], batch.vertices[batch.indices[index + 1]],
                      batch.vertices[batch.indices[index + 2]]},
                     texture)
                .Paint(picture);
        }
    }
    return picture;
}

const Bitmap* Rasterizer::PixelsFor(const DrawList::Batch& batch) {
    if (!batch.texture) {
        return nullptr;
    }
    // A new key makes an empty entry, told by its empty reference and filled once. Each level has
    // its own copy.
    Copy& copy = mCopies[{batch.texture.Get(), batch.source.level}];
    if (!copy.texture) {
        copy = {batch.texture, batch.texture->Revision(),
                PremultipliedLevel(batch.texture->Pixels(), batch.source.level)};
    }
    return &copy.pixels;
}

}  // namespace engine
