#pragma once

#include "engine/assets/Bitmap.h"
#include "engine/core/Asset.h"

#include <functional>
#include <memory>

namespace engine {

/// A rectangle of whole pixels, from the bottom left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// A picture that can be drawn. The renderer keeps its own copy and renews it when Revision() moves on.
/// Row 0 is the bottom one, at v = 0.
class Texture : public Asset {
public:
    using Decoder = std::function<Bitmap()>;
    /// Makes any part of the picture from a source that its owner keeps, in a form of its own.
    using RegionDecoder = std::function<Bitmap(PixelRect region)>;

    /// With a decoder that can make them again, the pixels need not be kept.
    Texture(std::string name, Bitmap pixels, Decoder decoder = {});
    /// A transparent texture.
    Texture(std::string name, int width, int height);
    /// A texture whose pixels are made when they are first asked for.
    Texture(std::string name, int width, int height, Decoder decoder);
    /// A texture whose pixels are made a part at a time, as the renderer asks for them. Its owner says what
    /// has changed with `MarkChanged`.
    Texture(std::string name, int width, int height, RegionDecoder decoder);
    /// A texture whose pixels are made when they are first asked for, and whose parts can be made without the
    /// others, as the renderer asks for them. What `parts` holds from one read to the next is let go with
    /// the pixels, by `releaseParts`.
    Texture(std::string name, int width, int height, Decoder decoder, RegionDecoder parts,
            std::function<void()> releaseParts = {});

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Vec2 Size() const { return Vec2(mWidth, mHeight); }

    /// Pixels that fail to decode are logged and read as transparent, until the texture is changed.
    const Bitmap& Pixels() const;
    /// The colour at (u, v), blended from the four nearest pixels and clamped to the edges.
    Color Sample(float u, float v) const;

    /// The pixels of `region`, without decoding the others where the texture can make a part. A part that
    /// fails to decode is a change to the whole picture, which then reads as transparent.
    Bitmap PixelsIn(PixelRect region) const;

    /// Replaces the picture; its size may change.
    void SetPixels(Bitmap pixels);
    /// Replaces a part of the picture. Throws std::out_of_range when it does not fit.
    void SetPixels(PixelRect region, std::span<const Color32> pixels);

    /// What the region decoder makes has changed in `region`.
    void MarkChanged(PixelRect region);

    /// Grows by one with every change.
    std::uint32_t Revision() const { return mRevision; }
    /// The bounds of all that changed since the last call: at first, the whole picture.
    PixelRect TakeChangedRegion();

    /// Frees the pixels if they can be decoded again, and what a reading of parts holds; the renderer calls
    /// it once it has its copy.
    void ReleasePixels();
    /// What the pixels take while they are held, as RGBA32: none before they are decoded or once released.
    std::size_t PixelBytes() const { return mPixels.pixels.size() * sizeof(Color32); }
    /// What the renderer's copies take, all their levels together, in the form that it keeps them. The
    /// renderer says so whenever they change.
    std::size_t DrawingCopyBytes() const { return mDrawingCopyBytes; }
    void SetDrawingCopyBytes(std::size_t bytes) { mDrawingCopyBytes = bytes; }

    /// Its pixels are white and differ only in alpha, as the coverage of glyphs does, so that a renderer may
    /// keep one byte of each.
    void MarkAsCoverage() { mIsCoverage = true; }
    bool IsCoverage() const { return mIsCoverage; }

    /// Holds `share` for as long as the texture lives: the part of a budget that its pixels take.
    void Keep(std::shared_ptr<const void> share) { mShare = std::move(share); }

private:
    void Fail(const std::exception& error) const;

    int mWidth;
    int mHeight;
    mutable Bitmap mPixels;
    Decoder mDecoder;
    RegionDecoder mRegionDecoder;
    std::function<void()> mReleaseParts;
    mutable bool mIsUnreadable = false;
    // A part that fails to decode changes what the parts given before it stand for.
    mutable std::uint32_t mRevision = 1;
    std::size_t mDrawingCopyBytes = 0;
    bool mIsCoverage = false;
    mutable PixelRect mChanged{0, 0, mWidth, mHeight};
    std::shared_ptr<const void> mShare;
};

}  // namespace engine
