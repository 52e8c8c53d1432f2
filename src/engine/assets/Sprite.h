#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Object.h"

namespace engine {

/// The edges of a sprite that a sliced image does not stretch, in canvas units.
struct SliceBorder {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// A part of a texture, with the size at which it is meant to be shown.
class Sprite : public Asset {
public:
    /// The whole texture, one canvas unit per pixel.
    explicit Sprite(Ref<Texture> texture);
    Sprite(std::string name, Ref<Texture> texture, PixelRect region, Vec2 size, SliceBorder border = {});

    Ref<Texture> GetTexture() const { return mTexture; }
    PixelRect Region() const { return mRegion; }
    /// Texture coordinates of the bottom left and the top right corner.
    Vec2 UvMin() const { return mUvMin; }
    Vec2 UvMax() const { return mUvMax; }

    /// In canvas units, whatever the resolution of the pixels.
    Vec2 Size() const { return mSize; }
    /// Divide by Size() for the share of the texture coordinates.
    const SliceBorder& Border() const { return mBorder; }

private:
    Ref<Texture> mTexture;
    PixelRect mRegion;
    Vec2 mUvMin;
    Vec2 mUvMax;
    Vec2 mSize;
    SliceBorder mBorder;
};

}  // namespace engine
