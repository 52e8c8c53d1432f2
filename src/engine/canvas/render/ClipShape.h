#pragma once

#include "engine/canvas/render/Polygon.h"

namespace engine {

/// A convex part of the screen outside which nothing is drawn. Clipping is done here rather than by the
/// graphics processor, so that it never splits a batch.
class ClipShape {
public:
    /// `outline` holds screen points, either way round. A smooth edge fades out over one pixel.
    ClipShape(std::vector<Vec2> outline, bool smooth);

    const Bounds& GetBounds() const { return mBounds; }
    bool Contains(Vec2 point) const;
    /// Whether nothing in the box would be cut or faded.
    bool Encloses(const Bounds& box) const;

    /// Adds what is left of the triangles of `source` to `result`.
    void Clip(const Mesh& source, Mesh& result) const;

    bool operator==(const ClipShape& other) const {
        return mFringe == other.mFringe && mSides == other.mSides;
    }

private:
    void AddFringe(Polygon& inner, Polygon& scratch, const HalfPlane& side, Mesh& result) const;

    std::vector<HalfPlane> mSides;
    Bounds mBounds;
    float mFringe;
};

}  // namespace engine
