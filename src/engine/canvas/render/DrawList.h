#pragma once

#include "engine/canvas/Mesh.h"

namespace engine {

/// A texture at one size: level n is halved n times.
struct TextureLevel {
    /// An atlas's sprites are spaced to stay apart down to this level.
    static constexpr int kLastForAtlas = 2;

    /// Null for plain colour.
    Texture* texture = nullptr;
    int level = 0;
    Halving halving = Halving::Never;

    bool operator==(const TextureLevel&) const = default;
};

/// One picture, as few draw calls as keep its order. Positions are screen points; colours are premultiplied.
class DrawList {
public:
    /// One draw call.
    struct Batch {
        TextureLevel source;
        Ref<Texture> texture;
        std::uint32_t textureRevision = 0;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        /// What each piece covers, and all of them together.
        std::vector<Bounds> pieces;
        Bounds bounds;
    };

    /// Starts an empty picture, keeping the memory of the last.
    void Reset(int width, int height, Color32 background);

    /// Paints the mesh over all that came before. It joins an earlier batch when it overlaps nothing in
    /// between. Its colours have straight alpha; an additive mesh only lightens.
    void Add(const Mesh& mesh, const Bounds& bounds, const TextureLevel& source, bool additive);

    /// Notes the textures' revisions, once nothing more is written to them for this picture.
    void Seal();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Color32 Background() const { return mBackground; }
    std::span<const Batch> Batches() const { return {mBatches.data(), mBatchCount}; }

    /// Whether a texture in it has since been changed or destroyed.
    bool HasStaleTextures() const;
    bool LooksLike(const DrawList& other) const;

private:
    Batch& BatchFor(const TextureLevel& source, const Bounds& bounds);

    int mWidth = 0;
    int mHeight = 0;
    Color32 mBackground{0, 0, 0, 255};
    std::vector<Batch> mBatches;
    std::size_t mBatchCount = 0;
};

}  // namespace engine
