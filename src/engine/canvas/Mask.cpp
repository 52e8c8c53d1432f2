#include "engine/canvas/Mask.h"

#include <glm/gtc/constants.hpp>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/render/Polygon.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr int kSideCount = 48;
constexpr std::uint8_t kOpaque = 128;
/// In canvas units.
constexpr float kOutlineTolerance = 0.1F;

/// The outer ends of each row's opaque pixels, as pixel centres of the texture that `part` lies at `corner`
/// of.
std::vector<Vec2> OpaqueRowEnds(const Bitmap& part, glm::ivec2 corner) {
    std::vector<Vec2> ends;
    for (int y = 0; y < part.height; ++y) {
        int left = 0;
        int right = part.width - 1;
        while (left <= right && part.At(left, y).a < kOpaque) {
            ++left;
        }
        while (right > left && part.At(right, y).a < kOpaque) {
            --right;
        }
        if (left <= right) {
            ends.insert(ends.end(), {Vec2(corner + glm::ivec2(left, y)) + 0.5F,
                                     Vec2(corner + glm::ivec2(right, y)) + 0.5F});
        }
    }
    return ends;
}

/// Lines, in texture coordinates, that touch the opaque pixels from all round.
std::vector<HalfPlane> FindOpaqueSides(const Texture& texture, glm::ivec2 min, glm::ivec2 max) {
    // Only the sprite's own part, so that an atlas which can make a part is not decoded whole.
    const glm::ivec2 size = max - min;
    const std::vector<Vec2> ends = size.x > 0 && size.y > 0
                                       ? OpaqueRowEnds(texture.PixelsIn({min.x, min.y, size.x, size.y}), min)
                                       : std::vector<Vec2>();
    std::vector<HalfPlane> sides;
    for (int side = 0; side < kSideCount; ++side) {
        const float angle = glm::two_pi<float>() * static_cast<float>(side) / kSideCount;
        const Vec2 normal(std::cos(angle), std::sin(angle));
        float nearest = 2 * Bitmap::kMaxSide;
        for (const Vec2 end : ends) {
            nearest = std::min(nearest, glm::dot(normal, end));
        }
        // The edge of an upright side is half a pixel beyond the centres; elsewhere they all but touch it.
        const float margin = side % (kSideCount / 4) == 0 ? 0.5F : 0.1F;
        sides.push_back({normal * texture.Size(), nearest - margin});
    }
    return sides;
}

/// Remembered, because reading the pixels may mean decoding them.
const std::vector<HalfPlane>& OpaqueSides(const Ref<Texture>& texture, const Bounds& uv) {
    struct Shape {
        Ref<Texture> texture;
        std::uint32_t revision;
        glm::ivec4 region;
        std::vector<HalfPlane> sides;
    };
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static std::vector<Shape>& shapes = *new std::vector<Shape>;
    std::erase_if(shapes, [](const Shape& shape) {
        return !shape.texture || shape.texture->Revision() != shape.revision;
    });

    const glm::ivec2 min = glm::round(glm::clamp(uv.min, 0.0F, 1.0F) * texture->Size());
    const glm::ivec2 max = glm::round(glm::clamp(uv.max, 0.0F, 1.0F) * texture->Size());
    for (const Shape& shape : shapes) {
        if (shape.texture == texture && shape.region == glm::ivec4(min, max)) {
            return shape.sides;
        }
    }
    shapes.push_back({texture, texture->Revision(), {min, max}, FindOpaqueSides(*texture, min, max)});
    texture->ReleasePixels();
    return shapes.back().sides;
}

std::vector<Vec2> OutlineOf(const Mesh& mesh) {
    std::vector<Vec2> points;
    Polygon piece;
    for (const Mesh::Part& part : mesh.Parts()) {
        const auto sides =
            part.texture ? OpaqueSides(part.texture, mesh.UvBounds()) : std::vector<HalfPlane>();
        for (std::size_t index = 0; index < part.indexCount; index += 3) {
            piece.Assign(mesh.TriangleAt(part.firstIndex + index));
            for (const HalfPlane& side : sides) {
                piece.Cut(side, &Vertex::uv);
            }
            for (const Vertex& corner : piece.Corners()) {
                points.push_back(corner.position);
            }
        }
    }
    return ConvexHull(std::move(points), kOutlineTolerance);
}

}  // namespace

void RectMask::Describe(Type<RectMask>& type) {
    type.Extends<Component>();
}

void Mask::Describe(Type<Mask>& type) {
    type.Extends<Component>().Field("showGraphic", &Mask::mShowGraphic);
}

void Mask::SetShowGraphic(bool show) {
    mShowGraphic = show;
    Scene::MarkChanged();
}

const std::vector<Vec2>& Mask::Outline(Graphic& graphic) {
    const Mesh& mesh = graphic.CurrentMesh();
    if (std::exchange(mOutlineRevision, graphic.MeshRevision()) != graphic.MeshRevision()) {
        mOutline = OutlineOf(mesh);
    }
    return mOutline;
}

}  // namespace engine
