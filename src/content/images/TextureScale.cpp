/*
 * Resamples a texture into a new bitmap and then swaps that in as its pixels. Point and Bilinear
 * each hand Paint a rule for colouring one destination pixel, and Paint runs it over all rows on
 * several threads. The rules read the old pixels, so SetPixels has to wait until Paint has
 * returned.
 */
#include "content/images/TextureScale.h"

#include <future>
#include <thread>

#include "engine/core/Log.h"
#include "foundation/text/Format.h"

namespace QuivaneGames {
namespace {

using engine::Bitmap;
using engine::Color32;
using engine::Vec2;

/// `colorAt` gives the colour of a destination pixel, and is called from several threads.
template <class ColorAt>
Bitmap Paint(int width, int height, const ColorAt& colorAt) {
    Bitmap bitmap(width, height);
    const auto paintRows = [&](int start, int end) {
        for (int y = start; y < end; ++y) {
            for (int x = 0; x < width; ++x) {
                bitmap.At(x, y) = colorAt(Vec2(x, y));
            }
        }
    };
    // hardware_concurrency may report 0, which becomes 1 here.
    const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, height);
    const int slice = height / cores;
    std::vector<std::future<void>> workers;
    for (int core = 0; core < cores - 1; ++core) {
        workers.push_back(std::async(std::launch::async, paintRows, slice * core, slice * (core + 1)));
    }
    // The calling thread takes the last slice and the remainder: 10 rows on 4 cores give slices of
    // 2, so three workers paint rows 0 to 5 and this call rows 6 to 9.
    paintRows(slice * (cores - 1), height);
    for (auto& worker : workers) {
        // Rethrows here whatever a worker threw.
        worker.get();
    }
    return bitmap;
}

}  // namespace

void TextureScale::Point(const engine::Ref<engine::Texture>& texture, int newWidth, int newHeight) {
    const Bitmap& source = texture->Pixels();
    const Vec2 ratio = texture->Size() / Vec2(newWidth, newHeight);
    texture->SetPixels(Paint(newWidth, newHeight, [&](Vec2 pixel) {
        // From 100 to 50 pixels the ratio is 2, so pixel 49 reads source pixel 98.
        const glm::ivec2 nearest(pixel * ratio);
        return source.At(std::min(nearest.x, source.width - 1), std::min(nearest.y, source.height - 1));
    }));
}

void TextureScale::Bilinear(const engine::Ref<engine::Texture>& texture, int newWidth, int newHeight) {
    engine::Log::Info(
        Format("Source {0}x{1}, Target {2}x{3}", texture->Width(), texture->Height(), newWidth, newHeight));
    const Bitmap& source = texture->Pixels();
    // Counts steps between source pixels, not pixels: from 100 to 50 the ratio is 1.98, and pixel
    // 49 samples at 97.02, short of the last source pixel, 99.
    const Vec2 ratio = (texture->Size() - 1.0F) / Vec2(newWidth, newHeight);
    texture->SetPixels(
        Paint(newWidth, newHeight, [&](Vec2 pixel) { return Color32::From(source.Blend(pixel * ratio)); }));
}

}  // namespace QuivaneGames
