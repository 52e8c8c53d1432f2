#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <array>
#include <limits>
#include <span>
#include <vector>

namespace engine {

/// A corner of a triangle. Its colour has straight alpha and is multiplied with the texture's.
struct Vertex {
    Vec2 position{0};
    Color32 color{255, 255, 255, 255};
    Vec2 uv{0};
};

/// An upright box by its corners. It starts out empty.
struct Bounds {
    void Add(Vec2 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    bool Overlaps(const Bounds& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    Vec2 Size() const { return max - min; }

    Vec2 min{std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest()};
};

/// The corners of an upright rectangle: bottom left, top left, top right, bottom right.
std::array<Vertex, 4> QuadCorners(const Bounds& box, Color32 color, const Bounds& uv);

/// Whether a texture that is shown small may be drawn from a halved copy, which looks smoother.
enum class Halving {
    /// It was made for the size at which it is shown.
    Never,
    /// It holds many pictures made for the design size: not so often that neighbours blend.
    Atlas,
    Freely
};

/// The triangles of one graphic, in its object's local units, painted in order.
class Mesh {
public:
    /// A run of indices that share a texture.
    struct Part {
        Ref<Texture> texture;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        Halving halving = Halving::Never;
    };

    void Clear();
    /// Becomes one part of another mesh, without its texture.
    void Assign(const Mesh& source, const Part& part);

    /// The texture of the triangles added from now on; without one they are plain colour.
    void SetTexture(Ref<Texture> texture, Halving halving = Halving::Never);
    /// The same for a sprite's texture.
    void SetTextureOf(const Sprite& sprite);

    /// Returns the new vertex's index.
    int AddVertex(const Vertex& vertex);
    void AddTriangle(int first, int second, int third);
    /// An upright rectangle, by its bottom left and top right corners.
    void AddQuad(Vec2 min, Vec2 max, Color32 color, Vec2 uvMin = Vec2(0), Vec2 uvMax = Vec2(1));
    /// A convex polygon, by its corners in order.
    void AddPolygon(std::span<const Vertex> corners);

    /// Shifts the picture by `offset` times the `tile` (texture coordinates) and repeats the tile wherever
    /// the coordinates then leave it.
    void Repeat(const Bounds& tile, Vec2 offset);
    /// The range of the texture coordinates.
    Bounds UvBounds() const;

    bool IsEmpty() const { return mIndices.empty(); }
    std::span<Vertex> Vertices() { return mVertices; }
    std::span<const Vertex> Vertices() const { return mVertices; }
    std::span<const int> Indices() const { return mIndices; }
    std::span<const Part> Parts() const { return mParts; }
    /// The triangle whose three indices start at `firstIndex`.
    std::array<Vertex, 3> TriangleAt(std::size_t firstIndex) const;

private:
    std::vector<Vertex> mVertices;
    std::vector<int> mIndices;
    std::vector<Part> mParts;
};

}  // namespace engine
