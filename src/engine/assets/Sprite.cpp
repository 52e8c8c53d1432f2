/*
 * Works out a sprite's texture coordinates once, from its pixel region.
 */
#include "engine/assets/Sprite.h"

namespace engine {

Sprite::Sprite(Ref<Texture> texture)
    : Sprite(texture->Name(), texture, {0, 0, texture->Width(), texture->Height()}, texture->Size()) {}

// In a 256 by 128 texture, a 64 by 32 region at (64, 32) spans (0.25, 0.25) to (0.5, 0.5).
Sprite::Sprite(std::string name, Ref<Texture> texture, PixelRect region, Vec2 size, SliceBorder border)
    : Asset(std::move(name)),
      mTexture(texture),
      mRegion(region),
      mUvMin(Vec2(region.x, region.y) / texture->Size()),
      mUvMax((Vec2(region.x, region.y) + Vec2(region.width, region.height)) / texture->Size()),
      mSize(size),
      mBorder(border) {}

}  // namespace engine
