#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kSolidSide = 8;
constexpr Color32 kOpaque{255, 255, 255, 255};
constexpr Color32 kTransparent{255, 255, 255, 0};

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static GlyphAtlas& atlas = *new GlyphAtlas;
    return atlas;
}

AtlasGlyph GlyphAtlas::Find(const FontFace& face, const GlyphShape& shape) {
    CurrentTexture();
    const std::pair key(face.Id(), shape);
    if (const auto found = mGlyphs.find(key); found != mGlyphs.end()) {
        return found->second;
    }
    const AtlasGlyph glyph = Store(face.Draw(shape));
    mGlyphs.emplace(key, glyph);
    return glyph;
}

const Ref<Texture>& GlyphAtlas::CurrentTexture() {
    if (!mTexture) {
        StartTexture();
    }
    return mTexture;
}

Vec2 GlyphAtlas::SolidUv() const {
    constexpr int kMiddle = kSolidSide / 2;
    return Vec2(kMiddle) / Vec2(mWidth, mHeight);
}

void GlyphAtlas::StartTexture() {
    Destroy(mTexture);
    mTexture = Create<Texture>("Glyphs", mWidth, mHeight);
    mGlyphs.clear();
    mShelves.clear();
    // Clear at its edge too, for the glyph beside it.
    std::vector solid(kSolidSide * kSolidSide, kTransparent);
    for (int row = 1; row < kSolidSide - 1; ++row) {
        std::fill_n(solid.begin() + row * kSolidSide + 1, kSolidSide - 2, kOpaque);
    }
    mTexture->SetPixels(*Reserve(kSolidSide, kSolidSide), solid);
}

std::optional<PixelRect> GlyphAtlas::Reserve(int width, int height) {
    // Pictures touch: each has a clear edge of its own, and the atlas is only ever drawn at its full size, so
    // a texel beyond one is at worst the clear edge of the next.
    const int slotWidth = width;
    const int slotHeight = height;
    auto shelf = std::ranges::find_if(mShelves, [&](const Shelf& candidate) {
        const bool suits = candidate.height >= slotHeight && candidate.height <= slotHeight * 4 / 3;
        return suits && candidate.used + slotWidth <= mWidth;
    });
    if (shelf == mShelves.end()) {
        const int bottom = mShelves.empty() ? 0 : mShelves.back().bottom + mShelves.back().height;
        if (bottom + slotHeight > mHeight || slotWidth > mWidth) {
            return std::nullopt;
        }
        shelf = mShelves.insert(mShelves.end(), {bottom, slotHeight});
    }
    return PixelRect{std::exchange(shelf->used, shelf->used + slotWidth), shelf->bottom, width, height};
}

AtlasGlyph GlyphAtlas::Store(const GlyphPicture& picture) {
    // A clear pixel all round gives a turned or magnified glyph soft edges.
    const int width = picture.width + 2;
    const int height = picture.height + 2;
    if (picture.coverage.empty() || std::max(width, height) > kFirstWidth - kSolidSide) {
        return {};
    }
    std::optional<PixelRect> region = Reserve(width, height);
    if (!region) {
        int& side = mHeight < mWidth ? mHeight : mWidth;
        side = std::min(side * 2, kLargestSide);
        StartTexture();
        region = Reserve(width, height);
    }

    std::vector pixels(static_cast<std::size_t>(width) * height, kTransparent);
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            pixels[(picture.height - row) * width + column + 1].a =
                picture.coverage[row * picture.width + column];
        }
    }
    mTexture->SetPixels(region.value(), pixels);

    const Vec2 corner(region->x, region->y);
    const Vec2 size(width, height);
    const Vec2 offset(picture.left - 1, picture.top - picture.height - 1);
    return {offset, size, corner / mTexture->Size(), (corner + size) / mTexture->Size()};
}

}  // namespace engine
