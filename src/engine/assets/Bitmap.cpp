/*
 * Makes pictures in memory, samples them between pixels and encodes them as PNG, JPEG, TGA or EXR.
 * Encode works on a flipped copy, because the bitmap's rows run from the bottom while the writers
 * take them from the top. Write then picks the writer, and a failure in it comes back as false,
 * which Encode turns into an exception.
 */
#include "engine/assets/Bitmap.h"

#include <fmt/format.h>
#include <stb_image_write.h>
#include <tinyexr.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// The stb writers read the pixel vector as plain bytes, four to a pixel, so padding in Color32
// would shift every colour.
static_assert(sizeof(Color32) == 4);
constexpr int kChannels = 4;
constexpr int kJpgQuality = 75;

// The stb writers may call this many times for one picture, so it adds to the output and never
// replaces it.
void Append(void* bytes, void* data, int size) {
    auto& output = *static_cast<Bytes*>(bytes);
    const auto* first = static_cast<const std::uint8_t*>(data);
    output.insert(output.end(), first, first + size);
}

bool WriteExr(const Bitmap& topDown, Bytes& output) {
    // Readers expect the channels in alphabetical order.
    constexpr std::array kOrder{&Color32::a, &Color32::b, &Color32::g, &Color32::r};
    std::array<std::vector<float>, kChannels> planes;
    std::array<unsigned char*, kChannels> planeData{};
    std::array<EXRChannelInfo, kChannels> channels{};
    std::array<int, kChannels> types{};
    for (int channel = 0; channel < kChannels; ++channel) {
        for (const Color32& pixel : topDown.pixels) {
            // Each channel gets a plane of its own, with 0 to 255 mapped to 0 to 1: 51 becomes
            // 0.2.
            planes[channel].push_back(static_cast<float>(pixel.*kOrder[channel]) / 255);
        }
        // Taken only once the plane is full, since a growing vector moves its data.
        planeData[channel] = reinterpret_cast<unsigned char*>(planes[channel].data());
        channels[channel].name[0] = "ABGR"[channel];
        types[channel] = TINYEXR_PIXELTYPE_FLOAT;
    }
    EXRImage image;
    InitEXRImage(&image);
    image.images = planeData.data();
    image.width = topDown.width;
    image.height = topDown.height;
    image.num_channels = kChannels;
    EXRHeader header;
    InitEXRHeader(&header);
    header.num_channels = kChannels;
    header.channels = channels.data();
    header.pixel_types = types.data();
    header.requested_pixel_types = types.data();

    // The library allocates the result with malloc, hence the free below. It reports failure as
    // size 0.
    unsigned char* memory = nullptr;
    const std::size_t size = SaveEXRImageToMemory(&image, &header, &memory, nullptr);
    output.assign(memory, memory + size);
    std::free(memory);
    return size > 0;
}

bool Write(const Bitmap& topDown, ImageFormat format, Bytes& output) {
    const auto& [width, height, pixels] = topDown;
    switch (format) {
        case ImageFormat::Png:
            // The last argument is the stride; 0 means that rows follow each other without a gap.
            return stbi_write_png_to_func(Append, &output, width, height, kChannels, pixels.data(), 0) != 0;
        case ImageFormat::Jpg:
            return stbi_write_jpg_to_func(Append, &output, width, height, kChannels, pixels.data(),
                                          kJpgQuality) != 0;
        case ImageFormat::Tga:
            return stbi_write_tga_to_func(Append, &output, width, height, kChannels, pixels.data()) != 0;
        case ImageFormat::Exr:
            return WriteExr(topDown, output);
    }
    return false;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color32 fill) : width(width), height(height) {
    // Checked before anything is allocated, so a negative side never reaches the conversion to
    // size_t.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        throw std::invalid_argument(fmt::format("A picture cannot be {} x {}", width, height));
    }
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

Bytes Bitmap::Encode(ImageFormat format) const {
    Bitmap topDown = *this;
    topDown.FlipRows();
    Bytes output;
    // A default-constructed bitmap has no pixels and is refused here, before any writer sees it.
    if (pixels.empty() || !Write(topDown, format, output)) {
        throw std::runtime_error("The image cannot be encoded");
    }
    return output;
}

// Needs at least one pixel. At (1.25, 0) the corner is (1, 0) and the share 0.25, so the result is
// three quarters of pixel 1 and one quarter of pixel 2. On the last column or row, the neighbour
// beyond is the edge pixel itself.
Color Bitmap::Blend(Vec2 position) const {
    position = glm::clamp(position, Vec2(0), Vec2(width - 1, height - 1));
    const glm::ivec2 corner(position);
    const auto at = [&](int right, int up) {
        const Color32 pixel = At(std::min(corner.x + right, width - 1), std::min(corner.y + up, height - 1));
        return Vec4(pixel.r, pixel.g, pixel.b, pixel.a) / 255.0F;
    };
    const Vec2 share = position - Vec2(corner);
    const Vec4 blend =
        glm::mix(glm::mix(at(0, 0), at(1, 0), share.x), glm::mix(at(0, 1), at(1, 1), share.x), share.y);
    return {blend.x, blend.y, blend.z, blend.w};
}

void Bitmap::FlipRows() {
    // Stops halfway, as going on would swap the rows back. Of 5 rows, 0 and 4 and then 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(&At(0, y), &At(0, y) + width, &At(0, height - 1 - y));
    }
}

}  // namespace engine
