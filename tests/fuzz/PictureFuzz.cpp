// The decoder of pictures from outside: whatever the file, it ends within its limits of pixels and time,
// and within the memory that those limits allow.

#include <stdexcept>

#include "engine/assets/Bitmap.h"
#include "fuzz/Fuzz.h"

RURA_FUZZ_TARGET(input) {
    using namespace std::chrono_literals;
    // Smaller than a picture may be, so that each run is quick; what holds for one bound holds for another.
    const engine::DecodeLimits limits{.pixels = 1 << 20, .time = 1000ms};
    // A progressive JPEG keeps up to 128 MB of coefficients; beyond that, only the pixels and a little.
    const fuzz::Bounds bounds(128 * fuzz::kMegabyte + 4 * limits.pixels + 32 * fuzz::kMegabyte,
                              limits.time + 1s);
    try {
        const engine::Bitmap bitmap = engine::Bitmap::Decode(input, limits);
        fuzz::Require(bitmap.width >= 1 && bitmap.height >= 1 &&
                          std::int64_t{bitmap.width} * bitmap.height <= limits.pixels,
                      "a decoded picture is within the limit of pixels");
        fuzz::Require(bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) * bitmap.height,
                      "a decoded picture has all its pixels");
    } catch (const std::runtime_error&) {
        // Refused, as a damaged file must be.
    }
    bounds.Check("a decode");
}
