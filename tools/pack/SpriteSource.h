#pragma once

#include "Scope.h"
#include "Workshop.h"

#include <array>

namespace pack {

/// A sprite before it has its place in a texture.
struct SpriteSource {
    /// Orders the picture of an SVG file, with the names of `scope` filled in.
    static SpriteSource FromSvg(const Path& file, const Scope& scope, Workshop& workshop);

    Path picture;
    /// In canvas units; zero for the size of the picture.
    std::array<float, 2> size{};
    /// Left, top, right, bottom.
    std::array<float, 4> border{};
    /// Empty for the bundle's own atlas.
    std::string atlas;
};

}  // namespace pack
