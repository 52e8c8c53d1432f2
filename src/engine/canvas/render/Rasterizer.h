#pragma once

#include "engine/canvas/render/DrawList.h"

#include <map>

namespace engine {

/// Paints draw lists without a graphics processor, and as one would: filtered, at exact positions.
class Rasterizer {
public:
    Bitmap Paint(const DrawList& list);

private:
    struct Copy {
        Ref<Texture> texture;
        std::uint32_t revision = 0;
        Bitmap pixels;
    };

    const Bitmap* PixelsFor(const DrawList::Batch& batch);

    std::map<std::pair<const Texture*, int>, Copy> mCopies;
};

}  // namespace engine
