#include "engine/assets/Texture.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

PixelRect Bounds(PixelRect first, PixelRect second) {
    if (first.width == 0) {
        return second;
    }
    const int left = std::min(first.x, second.x);
    const int bottom = std::min(first.y, second.y);
    return {left, bottom, std::max(first.x + first.width, second.x + second.width) - left,
            std::max(first.y + first.height, second.y + second.height) - bottom};
}

}  // namespace

Texture::Texture(std::string name, Bitmap pixels, Decoder decoder)
    : Asset(std::move(name)),
      mWidth(pixels.width),
      mHeight(pixels.height),
      mPixels(std::move(pixels)),
      mDecoder(std::move(decoder)) {}

Texture::Texture(std::string name, int width, int height) : Texture(std::move(name), Bitmap(width, height)) {}

Texture::Texture(std::string name, int width, int height, Decoder decoder)
    : Asset(std::move(name)), mWidth(width), mHeight(height), mDecoder(std::move(decoder)) {}

Texture::Texture(std::string name, int width, int height, RegionDecoder decoder)
    : Asset(std::move(name)), mWidth(width), mHeight(height), mRegionDecoder(std::move(decoder)) {
    mDecoder = [this] { return mRegionDecoder({0, 0, mWidth, mHeight}); };
}

Texture::Texture(std::string name, int width, int height, Decoder decoder, RegionDecoder parts,
                 std::function<void()> releaseParts)
    : Asset(std::move(name)),
      mWidth(width),
      mHeight(height),
      mDecoder(std::move(decoder)),
      mRegionDecoder(std::move(parts)),
      mReleaseParts(std::move(releaseParts)) {}

const Bitmap& Texture::Pixels() const {
    if (mPixels.pixels.empty() && mDecoder) {
        try {
            mPixels = mIsUnreadable ? Bitmap(mWidth, mHeight) : mDecoder();
        } catch (const std::exception& error) {
            Fail(error);
            mPixels = Bitmap(mWidth, mHeight);
        }
    }
    return mPixels;
}

Color Texture::Sample(float u, float v) const {
    return Pixels().Blend(Vec2(u, v) * Size() - 0.5F);
}

Bitmap Texture::PixelsIn(PixelRect region) const {
    if (mPixels.pixels.empty() && mRegionDecoder) {
        if (!mIsUnreadable) {
            try {
                return mRegionDecoder(region);
            } catch (const std::exception& error) {
                Fail(error);
                mChanged = {0, 0, mWidth, mHeight};
                ++mRevision;
            }
        }
        return Bitmap(region.width, region.height);
    }
    const Bitmap& source = Pixels();
    Bitmap part(region.width, region.height);
    for (int row = 0; row < region.height; ++row) {
        std::copy_n(&source.At(region.x, region.y + row), region.width, &part.At(0, row));
    }
    return part;
}

void Texture::SetPixels(Bitmap pixels) {
    mWidth = pixels.width;
    mHeight = pixels.height;
    mPixels = std::move(pixels);
    mDecoder = nullptr;
    mRegionDecoder = nullptr;
    mIsUnreadable = false;
    mChanged = {0, 0, mWidth, mHeight};
    ++mRevision;
}

void Texture::SetPixels(PixelRect region, std::span<const Color32> pixels) {
    if (region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0 ||
        region.width > mWidth - region.x || region.height > mHeight - region.y ||
        pixels.size() != static_cast<std::size_t>(region.width) * region.height) {
        throw std::out_of_range(fmt::format("The pixels do not fit the texture \"{}\"", Name()));
    }
    if (pixels.empty()) {
        return;
    }
    Pixels();
    mDecoder = nullptr;
    mRegionDecoder = nullptr;
    mIsUnreadable = false;
    for (int row = 0; row < region.height; ++row) {
        std::ranges::copy(pixels.subspan(static_cast<std::size_t>(row) * region.width, region.width),
                          &mPixels.At(region.x, region.y + row));
    }
    mChanged = Bounds(mChanged, region);
    ++mRevision;
}

void Texture::MarkChanged(PixelRect region) {
    // Those held were made before the change, and can be made again.
    ReleasePixels();
    mIsUnreadable = false;
    mChanged = Bounds(mChanged, region);
    ++mRevision;
}

PixelRect Texture::TakeChangedRegion() {
    return std::exchange(mChanged, {});
}

void Texture::Fail(const std::exception& error) const {
    Log::Error(fmt::format("The texture \"{}\" cannot be read: {}", Name(), error.what()));
    mIsUnreadable = true;
}

void Texture::ReleasePixels() {
    if (mDecoder) {
        mPixels = {};
    }
    if (mReleaseParts) {
        mReleaseParts();
    }
}

}  // namespace engine
