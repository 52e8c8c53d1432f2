/*
 * Collects the canvas items of the scene, turns the parts of their meshes into screen triangles,
 * cuts them to the masks and adds them to a draw list. Each part passes through Place, then
 * ApplyMasks, and both work on the shared `mPlaced`, so it must be added to the list before the
 * next part is placed.
 */
#include "engine/canvas/render/ScenePainter.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/render/Pixels.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

/// A mesh that is being built may invalidate those built before it, as when the glyph atlas is rearranged.
constexpr int kMaxAttempts = 3;

/// Filtering stays smooth up to this many texture pixels per screen pixel.
constexpr float kMostTexelsPerPixel = 1.75F;

// Halves the density until it is smooth enough: 4 becomes 2, then 1, which gives level 2. Level 6
// is the last, however dense the texture.
int LevelFor(float texelsPerPixel) {
    constexpr int kLastLevel = 6;
    int level = 0;
    for (; texelsPerPixel > kMostTexelsPerPixel && level < kLastLevel; ++level) {
        texelsPerPixel /= 2;
    }
    return level;
}

// A part without a texture gets an empty source. Only parts that allow halving use the density.
TextureLevel SourceOf(const Mesh::Part& part, float texelsPerPixel, float canvasScale) {
    Texture* texture = part.texture.Get();
    if (texture == nullptr) {
        return {};
    }
    int level = part.halving == Halving::Never ? 0 : LevelFor(texelsPerPixel);
    if (part.halving == Halving::Atlas) {
        // Never finer than the screen calls for: the sprites then share a batch, and a small screen is spared
        // the memory of the full size.
        level = std::min(std::max(level, LevelFor(1 / canvasScale)), TextureLevel::kLastForAtlas);
    }
    return {texture, level, part.halving};
}

}  // namespace

// Building a mesh can change the scene's revision, so the whole list is then started afresh. After
// the third attempt the list is kept even if the revision moved again.
void ScenePainter::Paint(DrawList& list) {
    const Ref<Camera> camera = Camera::Main();
    const Color32 background = Color32::From(camera ? camera->BackgroundColor() : Color::kBlack);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::uint64_t revision = Scene::Revision();
        list.Reset(Screen::Width(), Screen::Height(), background);
        mClipCache.Restart();
        mItems.Collect(CanvasItems::Purpose::Drawing);
        for (const CanvasItems::Item& item : mItems.Items()) {
            PaintItem(item, list);
        }
        if (Scene::Revision() == revision) {
            break;
        }
    }
    list.Seal();
}

void ScenePainter::PaintItem(const CanvasItems::Item& item, DrawList& list) {
    Graphic& graphic = *item.graphic;
    ScreenMatrix matrix(*graphic.GetTransform(), item.view);
    const float scale = matrix.Scale();
    const Color32 tint = Color32::From(graphic.Tint() * Color::kWhite.WithAlpha(item.alpha));
    // Later code divides by the scale, so a zero, infinite or undefined one must stop here.
    if (tint.a == 0 || !std::isnormal(scale)) {
        return;
    }
    const Mesh& mesh = graphic.CurrentMesh(item.canvasScale);
    if (graphic.SnapsToPixels()) {
        // Rounds the origin to the nearest whole pixel, 10.4 to 10 and 10.5 to 11; the size stays
        // untouched.
        matrix.origin = glm::floor(matrix.origin + 0.5F);
    }
    const Ref<Material> material = graphic.GetMaterial();
    for (std::size_t index = 0; index < mesh.Parts().size(); ++index) {
        const Mesh::Part& part = mesh.Parts()[index];
        // A texture that was set but is gone skips the part, while a part that never had one is
        // still drawn.
        if (part.indexCount == 0 || (part.texture.WasSet() && !part.texture)) {
            continue;
        }
        Bounds bounds = Place(mesh, part, matrix, tint);
        if (bounds.Overlaps({Vec2(0), Screen::Size()}) && ApplyMasks(item.clip, bounds)) {
            list.Add(mPlaced, bounds, SourceOf(part, graphic.TexelsPerUnit(index) / scale, item.canvasScale),
                     material && material->IsAdditive());
        }
    }
}

Bounds ScenePainter::Place(const Mesh& mesh, const Mesh::Part& part, const ScreenMatrix& matrix,
                           Color32 tint) {
    mPlaced.Assign(mesh, part);
    Bounds bounds;
    bool shows = false;
    for (Vertex& vertex : mPlaced.Vertices()) {
        vertex.position = matrix.ToScreen(vertex.position);
        vertex.color = Modulated(vertex.color, tint);
        bounds.Add(vertex.position);
        shows = shows || vertex.color.a > 0;
    }
    return shows ? bounds : Bounds();
}

// Goes from the innermost mask outwards and narrows `bounds` on the way, so outer masks are tested
// against what is left.
bool ScenePainter::ApplyMasks(int innermost, Bounds& bounds) {
    for (int index = innermost; index != CanvasItems::kNoClip; index = mItems.ClipAt(index).outer) {
        const ClipShape& shape = mItems.ClipAt(index).shape;
        if (!shape.GetBounds().Overlaps(bounds)) {
            return false;
        }
        // A mask that encloses the whole part cuts nothing, which spares the clipping.
        if (!shape.Encloses(bounds)) {
            mPlaced = mClipCache.Clip(mPlaced, shape);
            bounds = {glm::max(bounds.min, shape.GetBounds().min),
                      glm::min(bounds.max, shape.GetBounds().max)};
        }
    }
    return true;
}

}  // namespace engine
