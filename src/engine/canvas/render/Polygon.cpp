/*
 * Does the plane geometry for clipping: half planes, convex hulls and cutting a convex polygon
 * along a line. Polygon::Cut walks the corners once, keeps those inside and adds a blended corner
 * wherever an edge crosses the line; repeated cuts therefore leave the part common to all the
 * planes. ConvexHull joins two half hulls and then drops corners that hardly stick out.
 */
#include "engine/canvas/render/Polygon.h"

#include <algorithm>

namespace engine {

namespace {

Vertex Between(const Vertex& from, const Vertex& to, float share) {
    const auto channel = [share](std::uint8_t first, std::uint8_t second) {
        // The difference is taken as int, so it may be negative: from 200 to 100 at share 0.25
        // gives 175.
        return static_cast<std::uint8_t>(std::lround(first + static_cast<float>(second - first) * share));
    };
    return {from.position + (to.position - from.position) * share,
            {channel(from.color.r, to.color.r), channel(from.color.g, to.color.g),
             channel(from.color.b, to.color.b), channel(from.color.a, to.color.a)},
            from.uv + (to.uv - from.uv) * share};
}

/// How far `corner` sticks out to the right of the way from `before` to `after`.
float Bulge(Vec2 before, Vec2 corner, Vec2 after) {
    const float length = glm::distance(before, after);
    // Cross gives base times height, so dividing by the base leaves the height: from (0, 0) by (1,
    // -1) to (2, 0) it is 2 / 2 = 1.
    return length > 0 ? Cross(corner - before, after - before) / length : 0;
}

/// The lower half of the hull of points sorted from left to right, without the last corner.
std::vector<Vec2> HalfHull(const std::vector<Vec2>& points) {
    std::vector<Vec2> chain;
    for (const Vec2 point : points) {
        // Zero also drops repeated points and points along a straight edge.
        while (chain.size() >= 2 && Bulge(chain[chain.size() - 2], chain.back(), point) <= 0) {
            chain.pop_back();
        }
        chain.push_back(point);
    }
    chain.pop_back();
    return chain;
}

}  // namespace

HalfPlane HalfPlane::LeftOf(Vec2 from, Vec2 to) {
    // The two points must differ, as a zero vector has no direction. From (0, 0) to (2, 0) the
    // normal is (0, 1).
    const Vec2 normal = glm::normalize(Vec2(from.y - to.y, to.x - from.x));
    return {normal, glm::dot(normal, from)};
}

std::array<HalfPlane, 4> SidesOf(const Bounds& box) {
    return {{{{1, 0}, box.min.x}, {{-1, 0}, -box.max.x}, {{0, 1}, box.min.y}, {{0, -1}, -box.max.y}}};
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> points, float tolerance) {
    if (points.size() < 3) {
        return {};
    }
    std::sort(points.begin(), points.end(),
              [](Vec2 left, Vec2 right) { return std::tie(left.x, left.y) < std::tie(right.x, right.y); });
    std::vector<Vec2> hull = HalfHull(points);
    std::reverse(points.begin(), points.end());
    const std::vector<Vec2> upper = HalfHull(points);
    hull.insert(hull.end(), upper.begin(), upper.end());

    // Going backwards, an erased corner shifts only those already seen. Stops at three corners,
    // below which no area is left.
    for (std::size_t index = hull.size(); index-- > 0 && hull.size() > 3;) {
        const Vec2 before = hull[(index + hull.size() - 1) % hull.size()];
        if (Bulge(before, hull[index], hull[(index + 1) % hull.size()]) < tolerance) {
            hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    return hull;
}

void Polygon::Cut(const HalfPlane& plane, Vec2 Vertex::*coordinate) {
    mKept.clear();
    for (std::size_t index = 0; index < mCorners.size(); ++index) {
        const Vertex& corner = mCorners[index];
        const Vertex& next = mCorners[(index + 1) % mCorners.size()];
        const float depth = plane.Depth(corner.*coordinate);
        const float nextDepth = plane.Depth(next.*coordinate);
        if (depth >= 0) {
            mKept.push_back(corner);
        }
        // Always measured from the inner end, so that two triangles cut a shared edge at the very same point.
        if (depth > 0 && nextDepth < 0) {
            // Depths 3 and -1 cut at 3 / 4 of the way. A corner exactly on the line is kept as it
            // is, with no second one made.
            mKept.push_back(Between(corner, next, depth / (depth - nextDepth)));
        } else if (depth < 0 && nextDepth > 0) {
            mKept.push_back(Between(next, corner, nextDepth / (nextDepth - depth)));
        }
    }
    mCorners.swap(mKept);
}

}  // namespace engine
