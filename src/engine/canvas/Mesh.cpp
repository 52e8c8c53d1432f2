/*
 * Collects triangles and groups them into parts, runs of indices that share one texture.
 * SetTexture opens a part and AddTriangle extends the last one, so the texture has to be set
 * before the triangles that use it. Quads and polygons end up in AddTriangle too. Repeat rebuilds
 * the mesh from cut pieces, because a tile may be just a section of a texture and has to be
 * repeated by geometry.
 */
#include "engine/canvas/Mesh.h"

#include "engine/canvas/render/Polygon.h"

namespace engine {

namespace {

/// More repeats than this across one triangle are finer than any screen shows.
constexpr float kMaxTiles = 64;

/// Adds the pieces of a triangle whose texture coordinates count in tiles, one piece per tile.
void AddTiled(Mesh& mesh, const std::array<Vertex, 3>& triangle, const Bounds& tile) {
    Bounds span;
    for (const Vertex& corner : triangle) {
        span.Add(corner.uv);
    }
    const Vec2 first = glm::floor(span.min);
    // Coordinates from 0.5 to 2.25 give floor 0 and ceiling 3, so three cells. The lower limit of
    // 1 serves a triangle whose coordinates all lie on one whole number, which would otherwise get
    // no cell and vanish.
    const glm::ivec2 count = glm::clamp(glm::ceil(span.max) - first, 1.0F, kMaxTiles);
    Polygon piece;
    for (int index = 0; index < count.x * count.y; ++index) {
        const Vec2 cell = first + Vec2(index % count.x, index / count.x);
        // Cutting shrinks the piece, so each cell starts again from the whole triangle.
        piece.Assign(triangle);
        for (const HalfPlane& side : SidesOf({cell, cell + 1.0F})) {
            piece.Cut(side, &Vertex::uv);
        }
        for (Vertex& corner : piece.Corners()) {
            // Moves the coordinate from its cell back into the tile. The clamp catches rounding at
            // the cuts, which could otherwise reach into a neighbouring picture of an atlas.
            corner.uv = tile.min + glm::clamp(corner.uv - cell, 0.0F, 1.0F) * tile.Size();
        }
        // Cells that the triangle misses leave fewer than three corners, which AddPolygon ignores.
        mesh.AddPolygon(piece.Corners());
    }
}

}  // namespace

std::array<Vertex, 4> QuadCorners(const Bounds& box, Color32 color, const Bounds& uv) {
    return {{{box.min, color, uv.min},
             {{box.min.x, box.max.y}, color, {uv.min.x, uv.max.y}},
             {box.max, color, uv.max},
             {{box.max.x, box.min.y}, color, {uv.max.x, uv.min.y}}}};
}

void Mesh::Clear() {
    mVertices.clear();
    mIndices.clear();
    mParts.clear();
}

void Mesh::Assign(const Mesh& source, const Part& part) {
    // This empties the mesh before the source is read, so the source must be a different mesh.
    Clear();
    const auto indices = source.Indices().subspan(part.firstIndex, part.indexCount);
    if (indices.empty()) {
        return;
    }
    const auto [lowest, highest] = std::minmax_element(indices.begin(), indices.end());
    // Copies just the vertices from the lowest to the highest index used and shifts the indices to
    // match: 4, 5, 6 become 0, 1, 2.
    mVertices.assign(source.mVertices.begin() + *lowest, source.mVertices.begin() + *highest + 1);
    for (const int index : indices) {
        mIndices.push_back(index - *lowest);
    }
    mParts.push_back({.indexCount = mIndices.size()});
}

void Mesh::SetTexture(Ref<Texture> texture, Halving halving) {
    // A part that got no triangles is dropped, so setting textures repeatedly leaves no empty
    // parts. If the part before it has the new texture, that part simply goes on, with the halving
    // it already had.
    if (!mParts.empty() && mParts.back().indexCount == 0) {
        mParts.pop_back();
    }
    if (mParts.empty() || mParts.back().texture.Get() != texture.Get()) {
        mParts.push_back({std::move(texture), mIndices.size(), 0, halving});
    }
}

void Mesh::SetTextureOf(const Sprite& sprite) {
    const bool isWhole = sprite.UvMin() == Vec2(0) && sprite.UvMax() == Vec2(1);
    SetTexture(sprite.GetTexture(), isWhole ? Halving::Freely : Halving::Atlas);
}

int Mesh::AddVertex(const Vertex& vertex) {
    mVertices.push_back(vertex);
    return static_cast<int>(mVertices.size()) - 1;
}

void Mesh::AddTriangle(int first, int second, int third) {
    // Checked before anything is stored, so the mesh is unchanged when this throws.
    if (std::min({first, second, third}) < 0 || std::max({first, second, third}) >= std::ssize(mVertices)) {
        throw std::out_of_range("A triangle names a vertex that has not been added");
    }
    if (mParts.empty()) {
        mParts.emplace_back();
    }
    mIndices.insert(mIndices.end(), {first, second, third});
    mParts.back().indexCount += 3;
}

void Mesh::AddQuad(Vec2 min, Vec2 max, Color32 color, Vec2 uvMin, Vec2 uvMax) {
    AddPolygon(QuadCorners({min, max}, color, {uvMin, uvMax}));
}

void Mesh::AddPolygon(std::span<const Vertex> corners) {
    if (corners.size() < 3) {
        return;
    }
    const int first = static_cast<int>(mVertices.size());
    mVertices.insert(mVertices.end(), corners.begin(), corners.end());
    // A fan around the first corner: four corners give the triangles 0, 1, 2 and 0, 2, 3. This
    // covers the shape properly only if it is convex.
    for (int corner = 2; corner < static_cast<int>(corners.size()); ++corner) {
        AddTriangle(first, first + corner - 1, first + corner);
    }
}

void Mesh::Repeat(const Bounds& tile, Vec2 offset) {
    if (tile.Size().x <= 0 || tile.Size().y <= 0) {
        return;
    }
    Mesh tiled;
    for (const Part& part : mParts) {
        tiled.SetTexture(part.texture, part.halving);
        for (std::size_t index = 0; index < part.indexCount; index += 3) {
            auto triangle = TriangleAt(part.firstIndex + index);
            for (Vertex& corner : triangle) {
                // Counts in tiles from here on. With a tile from 0.5 to 1, the coordinate 0.75
                // becomes 0.5, and an offset of 0.25 makes it 0.75, which AddTiled turns back into
                // 0.875. Whole tiles in the offset change nothing visible, so only its fraction is
                // used.
                corner.uv = (corner.uv - tile.min) / tile.Size() + glm::fract(offset);
            }
            AddTiled(tiled, triangle, tile);
        }
    }
    *this = std::move(tiled);
}

Bounds Mesh::UvBounds() const {
    Bounds bounds;
    for (const Vertex& vertex : mVertices) {
        bounds.Add(vertex.uv);
    }
    return bounds;
}

std::array<Vertex, 3> Mesh::TriangleAt(std::size_t firstIndex) const {
    return {mVertices.at(mIndices[firstIndex]), mVertices.at(mIndices[firstIndex + 1]),
            mVertices.at(mIndices[firstIndex + 2])};
}

}  // namespace engine
