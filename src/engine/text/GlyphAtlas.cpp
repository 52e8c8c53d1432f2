/*
 * Packs glyph pictures into one shared texture and remembers where each went. Find() answers from
 * mGlyphs or has the face draw the glyph, and Store() then adds a border, reserves a place on a
 * shelf and writes the pixels. When no place is left, StartTexture() begins again with an empty
 * texture, which makes all coordinates handed out before it stale.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kSolidSide = 8;
constexpr std::uint8_t kOpaque = 255;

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
    // Added after Store(), which may empty mGlyphs on the way. Blank results are kept too, so a
    // space is not drawn again at each lookup.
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
    // The solid square lies in the corner at 0, 0, so its middle is texel 4, 4: at 512 texels a
    // side that is 4 / 512. The answer changes when the atlas grows.
    return Vec2(kMiddle) / Vec2(mWidth, mHeight);
}

Bitmap GlyphAtlas::Coverage::Region(PixelRect region) const {
    Bitmap pixels(region.width, region.height, {255, 255, 255, 0});
    for (int row = 0; row < region.height; ++row) {
        const std::uint8_t* source = &alpha[static_cast<std::size_t>(region.y + row) * width + region.x];
        for (int column = 0; column < region.width; ++column) {
            pixels.At(column, row).a = source[column];
        }
    }
    return pixels;
}

void GlyphAtlas::StartTexture() {
    Destroy(mTexture);
    mStartedAt = Time::RealSeconds();
    mCoverage = std::make_shared<Coverage>(
        Coverage{mWidth, mHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(mWidth) * mHeight)});
    // The callback holds its own reference to the coverage, so the old texture still reads its own
    // pixels after mCoverage has moved on.
    mTexture = Create<Texture>("Glyphs", mWidth, mHeight,
                               [coverage = mCoverage](PixelRect region) { return coverage->Region(region); });
    mTexture->MarkAsCoverage();
    mGlyphs.clear();
    mShelves.clear();
    // Clear at its edge too, for the glyph beside it.
    std::vector<std::uint8_t> solid(kSolidSide * kSolidSide);
    for (int row = 1; row < kSolidSide - 1; ++row) {
        std::fill_n(solid.begin() + row * kSolidSide + 1, kSolidSide - 2, kOpaque);
    }
    // With the shelves just cleared this cannot fail, and it takes the corner that SolidUv()
    // counts on.
    Write(*Reserve(kSolidSide, kSolidSide), solid);
}

void GlyphAtlas::Write(const PixelRect& region, const std::vector<std::uint8_t>& alpha) {
    for (int row = 0; row < region.height; ++row) {
        std::copy_n(alpha.begin() + static_cast<std::ptrdiff_t>(row) * region.width, region.width,
                    mCoverage->alpha.begin() +
                        static_cast<std::ptrdiff_t>(region.y + row) * mCoverage->width + region.x);
    }
    mTexture->MarkChanged(region);
}

std::optional<PixelRect> GlyphAtlas::Reserve(int width, int height) {
    // Pictures touch: each has a clear edge of its own, and the atlas is only ever drawn at its full size, so
    // a texel beyond one is at worst the clear edge of the next.
    const int slotWidth = width;
    const int slotHeight = height;
    auto shelf = std::ranges::find_if(mShelves, [&](const Shelf& candidate) {
        // A shelf may be up to a third taller than the picture: one of height 20 takes a picture
        // of 15, as 15 * 4 / 3 is 20, but not one of 14, which gives 18.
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
    // The limit of 504 is what remains of the smallest atlas beside the solid square, so the
    // second Reserve() below finds room in a fresh texture.
    if (picture.coverage.empty() || std::max(width, height) > kFirstWidth - kSolidSide) {
        return {};
    }
    std::optional<PixelRect> region = Reserve(width, height);
    if (!region) {
        if (Time::RealSeconds() - mStartedAt < kSecondsToOutgrow) {
            // The shorter side doubles, and the width when both are equal: 512 x 512, 1024 x 512,
            // 1024 x 1024, and so on to 2048 x 2048.
            int& side = mHeight < mWidth ? mHeight : mWidth;
            side = std::min(side * 2, kLargestSide);
        }
        StartTexture();
        region = Reserve(width, height);
    }

    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < picture.height; ++row) {
        // Flips the picture, as the atlas has its bottom row first. With three rows, row 0 goes to
        // row 3 and row 2 to row 1, which leaves rows 0 and 4 clear.
        std::copy_n(picture.coverage.begin() + static_cast<std::ptrdiff_t>(row) * picture.width,
                    picture.width,
                    alpha.begin() + static_cast<std::ptrdiff_t>(picture.height - row) * width + 1);
    }
    Write(region.value(), alpha);

    const Vec2 corner(region->x, region->y);
    const Vec2 size(width, height);
    // The extra 1 makes up for the clear border: a top of 10 and a height of 12 give -3.
    const Vec2 offset(picture.left - 1, picture.top - picture.height - 1);
    return {offset, size, corner / mTexture->Size(), (corner + size) / mTexture->Size()};
}

}  // namespace engine
