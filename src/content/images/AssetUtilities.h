#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/Texture.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// The ways in which a graphics device can hold pixels. The engine's own textures are all RGBA32.
enum class TextureFormat {
    Alpha8,
    ARGB4444,
    RGB24,
    RGBA32,
    ARGB32,
    RGB565,
    DXT1,
    DXT5,
    RGBA4444,
    BGRA32,
    PVRTC_RGB2,
    PVRTC_RGBA2,
    PVRTC_RGB4,
    PVRTC_RGBA4,
    ETC_RGB4,
    ETC2_RGBA8,
};

/// How a texture lies in memory.
struct TextureLayout {
    enum class Shape { Flat, Array, Cube };

    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    Shape shape = Shape::Flat;
    /// Of a flat texture; an array counts as having ten.
    int mipCount = 1;
    /// The layers of an array.
    int depth = 1;
};

/// Estimates of texture memory, for the memory dump.
class AssetUtilities {
public:
    static int CalculateTextureSizeBytes(const TextureLayout& texture);
    /// 0 for no texture.
    static int CalculateTextureSizeBytes(const engine::Ref<engine::Texture>& texture);
    static int GetBitsPerPixel(TextureFormat format);

    /// What the texture holds now, not an estimate: its pixels and the renderer's copies of them, 0 while
    /// there are neither. -1 for no texture.
    static std::int64_t GetTextureMemoryInt(const engine::Ref<engine::Texture>& texture);
    /// "4.2 MB"; "NA" for no texture.
    static std::string GetTextureMemory(const engine::Ref<engine::Texture>& texture);
    /// The rougher figure per pixel that GetTextureMemory goes by.
    static float GetBpp(TextureFormat format);
};

}  // namespace QuivaneGames
