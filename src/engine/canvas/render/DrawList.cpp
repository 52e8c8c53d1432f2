/*
 * Gathers meshes into batches that share a texture level, without changing what covers what. Add
 * premultiplies the colours and appends to the batch that BatchFor picks; Seal then records the
 * texture revisions on which HasStaleTextures and LooksLike rely. Reset only sets the count to
 * zero, so batches past mBatchCount are spare memory, not part of the picture.
 */
#include "engine/canvas/render/DrawList.h"

#include "engine/canvas/render/Pixels.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// The joint bounds are a quick first test. Two pieces in opposite corners span the whole screen
// between them, so the pieces have the last word.
bool Overlaps(const DrawList::Batch& batch, const Bounds& bounds) {
    return batch.bounds.Overlaps(bounds) &&
           std::any_of(batch.pieces.begin(), batch.pieces.end(),
                       [&bounds](const Bounds& piece) { return piece.Overlaps(bounds); });
}

bool IsStale(const DrawList::Batch& batch) {
    // The plain pointer still tells that there was a texture after the reference has gone empty;
    // plain colour never goes stale.
    return batch.source.texture != nullptr &&
           (!batch.texture || batch.texture->Revision() != batch.textureRevision);
}

bool AreAlike(const DrawList::Batch& first, const DrawList::Batch& second) {
    const auto firstBytes = std::as_bytes(std::span(first.vertices));
    const auto secondBytes = std::as_bytes(std::span(second.vertices));
    return first.source == second.source && first.texture.Identity() == second.texture.Identity() &&
           first.textureRevision == second.textureRevision && first.indices == second.indices &&
           firstBytes.size() == secondBytes.size() &&
           std::memcmp(firstBytes.data(), secondBytes.data(), firstBytes.size()) == 0;
}

}  // namespace

void DrawList::Reset(int width, int height, Color32 background) {
    mWidth = width;
    mHeight = height;
    mBackground = background;
    mBatchCount = 0;
}

void DrawList::Add(const Mesh& mesh, const Bounds& bounds, const TextureLevel& source, bool additive) {
    if (mesh.IsEmpty()) {
        return;
    }
    Batch& batch = BatchFor(source, bounds);
    const int first = static_cast<int>(batch.vertices.size());
    for (Vertex vertex : mesh.Vertices()) {
        vertex.color = Premultiplied(vertex.color);
        if (additive) {
            // With premultiplied blending, alpha 0 leaves all of what is behind and adds the
            // colour to it.
            vertex.color.a = 0;
        }
        vertex.uv = glm::clamp(vertex.uv, 0.0F, 1.0F);
        batch.vertices.push_back(vertex);
    }
    for (const int index : mesh.Indices()) {
        // Indices count from the mesh's own first vertex: after 4 vertices in the batch, 0, 1, 2
        // become 4, 5, 6.
        batch.indices.push_back(first + index);
    }
    batch.pieces.push_back(bounds);
    batch.bounds.Add(bounds.min);
    batch.bounds.Add(bounds.max);
}

DrawList::Batch& DrawList::BatchFor(const TextureLevel& source, const Bounds& bounds) {
    // The earliest batch that will do leaves the most freedom to what comes later.
    Batch* earliest = nullptr;
    for (std::size_t index = mBatchCount; index-- > 0;) {
        if (mBatches[index].source == source) {
            earliest = &mBatches[index];
        }
        // Checked after the match, since a mesh may join the very batch it overlaps: its triangles
        // come last there. It may not slip below that batch.
        if (Overlaps(mBatches[index], bounds)) {
            break;
        }
    }
    if (earliest != nullptr) {
        return *earliest;
    }
    if (mBatchCount == mBatches.size()) {
        mBatches.emplace_back();
    }
    Batch& batch = mBatches[mBatchCount++];
    // Or every place in the list would in time hold memory for the largest batch.
    if (batch.source != source) {
        batch = {};
    }
    batch.source = source;
    batch.texture = source.texture;
    batch.vertices.clear();
    batch.indices.clear();
    batch.pieces.clear();
    batch.bounds = {};
    return batch;
}

void DrawList::Seal() {
    for (Batch& batch : std::span(mBatches.data(), mBatchCount)) {
        batch.textureRevision = batch.texture ? batch.texture->Revision() : 0;
    }
}

bool DrawList::HasStaleTextures() const {
    return std::ranges::any_of(Batches(), IsStale);
}

bool DrawList::LooksLike(const DrawList& other) const {
    return mWidth == other.mWidth && mHeight == other.mHeight && mBackground == other.mBackground &&
           std::ranges::equal(Batches(), other.Batches(), AreAlike);
}

}  // namespace engine
