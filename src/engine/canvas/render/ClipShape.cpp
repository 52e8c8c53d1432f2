/*
 * Turns an outline into inward-facing half planes and cuts triangles down to what lies inside
 * every one of them. The constructor builds the sides, which the other methods only read. For a
 * smooth edge Clip then peels the border off each piece strip by strip in AddFringe, fading its
 * alpha, and adds the solid core last.
 */
#include "engine/canvas/render/ClipShape.h"

#include <algorithm>

namespace engine {

ClipShape::ClipShape(std::vector<Vec2> outline, bool smooth) : mFringe(smooth ? 1.0F : 0.0F) {
    float area = 0;
    for (std::size_t index = 0; index < outline.size(); ++index) {
        area += Cross(outline[index], outline[(index + 1) % outline.size()]);
    }
    // Without area there are no sides; then Contains and Encloses answer false and Clip adds
    // nothing.
    if (area == 0) {
        return;
    }
    if (area < 0) {
        std::reverse(outline.begin(), outline.end());
    }
    for (std::size_t index = 0; index < outline.size(); ++index) {
        const Vec2 next = outline[(index + 1) % outline.size()];
        if (next != outline[index]) {
            // Moved out by half the fringe, so that the fade straddles the outline: full half a
            // pixel inside it, gone half a pixel outside.
            mSides.push_back(HalfPlane::LeftOf(outline[index], next).Inset(-mFringe / 2));
        }
        mBounds.Add(next - mFringe);
        mBounds.Add(next + mFringe);
    }
}

bool ClipShape::Contains(Vec2 point) const {
    return !mSides.empty() && std::all_of(mSides.begin(), mSides.end(),
                                          [point](const HalfPlane& side) { return side.Depth(point) >= 0; });
}

bool ClipShape::Encloses(const Bounds& box) const {
    return !mSides.empty() && std::all_of(mSides.begin(), mSides.end(), [&](const HalfPlane& side) {
        // The corner of the box least deep in this side; if it passes, the whole box does.
        const Vec2 outermost(side.normal.x > 0 ? box.min.x : box.max.x,
                             side.normal.y > 0 ? box.min.y : box.max.y);
        return side.Depth(outermost) >= mFringe;
    });
}

void ClipShape::Clip(const Mesh& source, Mesh& result) const {
    if (mSides.empty()) {
        return;
    }
    Polygon piece;
    Polygon scratch;
    for (std::size_t index = 0; index < source.Indices().size(); index += 3) {
        piece.Assign(source.TriangleAt(index));
        for (const HalfPlane& side : mSides) {
            piece.Cut(side);
        }
        if (mFringe > 0) {
            for (const HalfPlane& side : mSides) {
                AddFringe(piece, scratch, side, result);
            }
        }
        result.AddPolygon(piece.Corners());
    }
}

/// Takes the strip along one side off `inner` and adds it, fading outwards.
void ClipShape::AddFringe(Polygon& inner, Polygon& scratch, const HalfPlane& side, Mesh& result) const {
    const HalfPlane core = side.Inset(mFringe);
    scratch.Assign(inner.Corners());
    scratch.Cut(core.Opposite());
    if (scratch.IsEmpty()) {
        return;
    }
    for (Vertex& corner : scratch.Corners()) {
        // The nearest side decides, also where two strips meet. With a fringe of 1, alpha 200 at
        // depth 0.25 becomes 50.
        float depth = mFringe;
        for (const HalfPlane& other : mSides) {
            depth = std::min(depth, other.Depth(corner.position));
        }
        corner.color.a =
            static_cast<std::uint8_t>(std::lround(corner.color.a * std::max(depth, 0.0F) / mFringe));
    }
    result.AddPolygon(scratch.Corners());
    // What was added leaves the piece, so the next side's strip cannot paint it twice.
    inner.Cut(core);
}

}  // namespace engine
