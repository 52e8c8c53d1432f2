#pragma once

#include "engine/canvas/render/CanvasItems.h"
#include "engine/canvas/render/ClipCache.h"
#include "engine/canvas/render/DrawList.h"

namespace engine {

/// Turns the scene's canvases into a draw list. Keep one: it reuses its memory.
class ScenePainter {
public:
    void Paint(DrawList& list);

private:
    void PaintItem(const CanvasItems::Item& item, DrawList& list);
    /// Fills `mPlaced` with the part, on the screen and tinted.
    Bounds Place(const Mesh& mesh, const Mesh::Part& part, const ScreenMatrix& matrix, Color32 tint);
    /// Cuts `mPlaced` down to the masks; false when nothing is left.
    bool ApplyMasks(int innermost, Bounds& bounds);

    CanvasItems mItems;
    Mesh mPlaced;
    ClipCache mClipCache;
};

}  // namespace engine
