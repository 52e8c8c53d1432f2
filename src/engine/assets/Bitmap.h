#pragma once

#include "engine/core/Files.h"
#include "engine/core/Math.h"

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class ImageFormat { Png, Jpg, Tga, Exr };

/// The most pixels that a picture from outside, or a bundle's texture, may have once read: 64 MB, which a
/// phone can spare for one picture. A photo of the camera fits, and nothing on a table is near it.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{4096} * 4096;

/// The longest that one picture may take to decode, on the engine's real-time clock. The largest picture
/// takes well under a second on a phone; past this a file is hostile, or the device too busy to show it.
inline constexpr std::chrono::milliseconds kPictureDecodeTime{3000};

/// A size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

/// What one decode may spend, whatever the file claims: pictures come from outside.
struct DecodeLimits {
    std::int64_t pixels = kMaxPicturePixels;
    std::chrono::milliseconds time = kPictureDecodeTime;
    /// When set, the size the picture is drawn at: it is shrunk as it is read, keeping its shape, until it
    /// only just covers it, so that it holds no more pixels than it can show. It is never enlarged.
    PixelSize fit;
};

/// The size of a picture shrunk, keeping its shape, until it only just covers `fit`: all that a drawing
/// that stretches it over `fit` shows. Its own size when it is no larger, or `fit` is empty.
PixelSize ShrunkToCover(int width, int height, PixelSize fit);

/// A picture in memory: straight alpha, rows from the BOTTOM up, each row left to right.
struct Bitmap {
    /// No picture may be larger, so that a hostile file cannot exhaust the memory.
    static constexpr int kMaxSide = 8192;

    Bitmap() = default;
    /// Throws std::invalid_argument unless both sides are within 1 to kMaxSide.
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// Reads PNG or JPEG. Throws std::runtime_error for anything else, for a damaged file, and for one that
    /// goes beyond the limits. Safe on any thread.
    static Bitmap Decode(std::span<const std::uint8_t> encoded, DecodeLimits limits = {});
    Bytes Encode(ImageFormat format) const;

    Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    /// The colour between the four pixels around a position, where (0, 0) is the middle of the first pixel.
    /// Positions beyond the edge pixels count as on them.
    Color Blend(Vec2 position) const;
    void FlipRows();

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

}  // namespace engine
