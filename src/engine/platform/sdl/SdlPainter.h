#pragma once

#include "engine/canvas/render/DrawList.h"
#include "engine/canvas/render/Rasterizer.h"
#include "engine/device/Device.h"

#include <map>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

/// Puts draw lists on a window, and keeps the graphics processor's copies of the textures. Where SDL has only
/// its software renderer, which neither filters nor blends premultiplied colours, our own rasterizer paints
/// instead.
class SdlPainter {
public:
    /// The copies of a texture that has not been drawn for so many pictures are let go; they are made again
    /// when it is next drawn.
    static constexpr std::uint64_t kUnusedPresents = 150;

    /// Throws std::runtime_error when the window cannot be drawn on.
    explicit SdlPainter(SDL_Window* window);
    ~SdlPainter();

    void Present(const DrawList& list);
    /// For when the system has taken the textures away.
    void ForgetTextures();

    /// In pixels.
    glm::ivec2 OutputSize() const;
    std::string Name() const;
    /// Tells the device what the graphics driver says of itself: on OpenGL the device's name, its vendor and,
    /// where the driver tells, its own memory. SDL's software renderer has no memory of its own.
    void Describe(DeviceFacts& facts) const;

private:
    struct Deleter {
        void operator()(SDL_Renderer* renderer) const;
        void operator()(SDL_Texture* texture) const;
    };
    using TextureHandle = std::unique_ptr<SDL_Texture, Deleter>;

    struct Copies {
        Ref<Texture> texture;
        std::uint32_t revision = 0;
        glm::ivec2 size{0};
        std::map<int, TextureHandle> levels;
        /// Every level that it has been drawn at, a bit each.
        unsigned drawnLevels = 0;
        std::uint64_t drawnAt = 0;
    };

    void DrawBatches(const DrawList& list);
    void DrawInSoftware(const DrawList& list);
    SDL_Texture* CopyFor(const DrawList::Batch& batch);
    void Renew(Copies& copies) const;
    /// Tells the texture what its copies take.
    void Account(const Copies& copies) const;
    /// Whether the copies of the texture take a byte a pixel.
    bool HoldsAsBytes(const Texture& texture) const;
    void ForgetUnused();
    /// Makes the levels of the texture whose bits are set anew.
    void MakeLevels(Copies& copies, unsigned levels) const;
    /// Null on failure, which is logged; SDL ignores writes to it. One made `asBytes` keeps a byte a pixel,
    /// for a texture of coverage.
    TextureHandle MakeTexture(int width, int height, bool asBytes = false) const;

    std::unique_ptr<SDL_Renderer, Deleter> mRenderer;
    std::map<const Texture*, Copies> mCopies;
    std::uint64_t mPresents = 0;
    std::optional<Rasterizer> mRasterizer;
    /// Whether textures of coverage can be kept at a byte a pixel, as OpenGL's compatibility profile can.
    bool mHoldsCoverageAsBytes = false;
    std::vector<Vec2> mPositions;
};

}  // namespace engine
