#pragma once

#include "engine/canvas/Mesh.h"

namespace engine {

/// One side of a line.
struct HalfPlane {
    /// What lies to the left on the way from one point to the other.
    static HalfPlane LeftOf(Vec2 from, Vec2 to);

    /// How far inside the point is; negative outside.
    float Depth(Vec2 point) const { return normal.x * point.x + normal.y * point.y - offset; }
    HalfPlane Opposite() const { return {-normal, -offset}; }
    HalfPlane Inset(float distance) const { return {normal, offset + distance}; }
    bool operator==(const HalfPlane&) const = default;

    /// Of length 1, pointing inwards.
    Vec2 normal{1, 0};
    float offset = 0;
};

std::array<HalfPlane, 4> SidesOf(const Bounds& box);

/// Twice the signed area of the triangle that the two vectors span; positive counter-clockwise.
inline float Cross(Vec2 first, Vec2 second) {
    return first.x * second.y - first.y * second.x;
}

/// The corners of the smallest convex shape around the points, counter-clockwise. Corners that stick out by
/// less than `tolerance` are left out.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points, float tolerance);

/// A convex piece of a mesh that can be cut down. Reuse one: it keeps its memory.
class Polygon {
public:
    void Assign(std::span<const Vertex> corners) { mCorners.assign(corners.begin(), corners.end()); }
    /// Keeps what is inside `plane`, judged by position or by texture coordinate.
    void Cut(const HalfPlane& plane, Vec2 Vertex::*coordinate = &Vertex::position);

    bool IsEmpty() const { return mCorners.size() < 3; }
    std::span<Vertex> Corners() { return mCorners; }

private:
    std::vector<Vertex> mCorners;
    std::vector<Vertex> mKept;
};

}  // namespace engine
