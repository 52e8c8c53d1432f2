/*
 * Matches each request with the one at the same place in the last picture, and cuts the triangles
 * anew only if shape or mesh differ.
 */
#include "engine/canvas/render/ClipCache.h"

#include <algorithm>

namespace engine {

namespace {

bool HaveSameTriangles(const Mesh& first, const Mesh& second) {
    return std::ranges::equal(first.Indices(), second.Indices()) &&
           std::ranges::equal(std::as_bytes(first.Vertices()), std::as_bytes(second.Vertices()));
}

}  // namespace

const Mesh& ClipCache::Clip(const Mesh& source, const ClipShape& shape) {
    if (mNext == mCuts.size()) {
        mCuts.emplace_back();
    }
    Cut& cut = mCuts[mNext++];
    if (cut.shape != shape || !HaveSameTriangles(cut.source, source)) {
        cut.source = source;
        cut.shape = shape;
        // ClipShape::Clip only appends, so the old triangles must go first.
        cut.result.Clear();
        shape.Clip(source, cut.result);
    }
    return cut.result;
}

}  // namespace engine
