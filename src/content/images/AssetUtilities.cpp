/*
 * Estimates how many bytes a texture takes from its format, dimensions and shape, and reports what
 * an engine texture holds now. A table gives each listed format two figures, one for the size
 * estimates and one for the printed text. Sizes are summed level by level, then multiplied by
 * layers or faces.
 */
#include "content/images/AssetUtilities.h"

#include "foundation/Utilities.h"

namespace QuivaneGames {
namespace {

using enum TextureFormat;

struct FormatCost {
    TextureFormat format;
    int bits;
    float bpp;
};

constexpr FormatCost kCosts[] = {
    {Alpha8, 8, 1},        {ARGB4444, 16, 1},      {RGB24, 24, 3},         {RGBA32, 32, 4},
    {ARGB32, 32, 4},       {RGB565, 16, 1},        {DXT1, 4, 0.5F},        {DXT5, 8, 1},
    {RGBA4444, 16, 1},     {BGRA32, 32, 1},        {PVRTC_RGB2, 2, 0.25F}, {PVRTC_RGBA2, 2, 0.25F},
    {PVRTC_RGB4, 4, 0.5F}, {PVRTC_RGBA4, 4, 0.5F}, {ETC_RGB4, 4, 4},       {ETC2_RGBA8, 8, 8},
};

FormatCost CostOf(TextureFormat format) {
    const auto* found = std::ranges::find(kCosts, format, &FormatCost::format);
    // A format without a row counts as 0 bits, so its estimated size is 0, while its bpp is 1.
    return found != std::end(kCosts) ? *found : FormatCost{format, 0, 1};
}

std::int64_t SizeOfLevels(const TextureLayout& texture, int levels) {
    std::int64_t size = 0;
    // Each level halves both sides: three levels of 4 x 4 in RGBA32 take 64 + 16 + 4 = 84 bytes.
    // Later levels have sides of 0 and add nothing, so a small array may be counted with ten.
    for (std::int64_t width = texture.width, height = texture.height; levels > 0;
         --levels, width /= 2, height /= 2) {
        size += CostOf(texture.format).bits * height * width / 8;
    }
    return size;
}

}  // namespace

int AssetUtilities::CalculateTextureSizeBytes(const TextureLayout& texture) {
    constexpr int kArrayLevels = 10;
    constexpr int kCubeFaces = 6;
    switch (texture.shape) {
        case TextureLayout::Shape::Flat:
            return static_cast<int>(SizeOfLevels(texture, texture.mipCount));
        case TextureLayout::Shape::Array:
            return static_cast<int>(SizeOfLevels(texture, kArrayLevels) * texture.depth);
        case TextureLayout::Shape::Cube:
            // Only the largest level counts: 16 x 16 in RGBA32 gives 1024 * 6 = 6144.
            return static_cast<int>(SizeOfLevels(texture, 1) * kCubeFaces);
    }
    return 0;
}

int AssetUtilities::CalculateTextureSizeBytes(const engine::Ref<engine::Texture>& texture) {
    // The layout's defaults fill the rest, RGBA32 and one flat level, so 100 x 50 gives 20000.
    return texture ? CalculateTextureSizeBytes(TextureLayout{texture->Width(), texture->Height()}) : 0;
}

int AssetUtilities::GetBitsPerPixel(TextureFormat format) {
    return CostOf(format).bits;
}

float AssetUtilities::GetBpp(TextureFormat format) {
    return CostOf(format).bpp;
}

std::int64_t AssetUtilities::GetTextureMemoryInt(const engine::Ref<engine::Texture>& texture) {
    return texture ? static_cast<std::int64_t>(texture->PixelBytes() + texture->DrawingCopyBytes()) : -1;
}

std::string AssetUtilities::GetTextureMemory(const engine::Ref<engine::Texture>& texture) {
    if (!texture) {
        return "NA";
    }
    return Utilities::FormatBytes(
        static_cast<std::int64_t>(GetBpp(RGBA32) * texture->Size().x * texture->Size().y));
}

}  // namespace QuivaneGames
