#pragma once

#include "engine/canvas/Screen.h"
#include "engine/canvas/render/ClipShape.h"

namespace engine {

class Canvas;
class Graphic;

/// Takes an object's local units to screen points.
struct ScreenMatrix {
    ScreenMatrix(const Transform& transform, const View& view);

    Vec2 ToScreen(Vec2 local) const {
        return {origin.x + right.x * local.x + up.x * local.y, origin.y + right.y * local.x + up.y * local.y};
    }
    /// Nothing when the object is squashed flat.
    std::optional<Vec2> ToLocal(Vec2 point) const;
    /// Pixels per local unit.
    float Scale() const { return std::sqrt(std::abs(Cross(right, up))); }

    Vec2 right;
    Vec2 up;
    Vec2 origin;
};

/// The graphics of all canvases from back to front, each with what its ancestors impose on it. Drawing and
/// hit testing both start from this. It is valid until the scene changes.
class CanvasItems {
public:
    static constexpr int kNoClip = -1;

    enum class Purpose { Drawing, HitTesting };

    struct Item {
        Graphic* graphic = nullptr;
        View view;
        float canvasScale = 1;
        float alpha = 1;
        /// The innermost mask.
        int clip = kNoClip;
        int sortingOrder = 0;
        /// Tells apart the canvases of one sorting order.
        int layer = 0;
        bool hasRaycaster = false;
        bool blocksRaycasts = true;
    };

    struct Clip {
        ClipShape shape;
        int outer = kNoClip;
    };

    void Collect(Purpose purpose);

    std::span<const Item> Items() const { return mItems; }
    const Clip& ClipAt(int index) const { return mClips[index]; }

private:
    void Visit(const Transform& transform, Item state);
    void EnterCanvas(const Canvas& canvas, Item& state);
    void EnterMask(const Transform& transform, std::vector<Vec2> outline, bool smooth, Item& state);

    Purpose mPurpose = Purpose::Drawing;
    std::vector<Item> mItems;
    std::vector<Clip> mClips;
    int mLayerCount = 0;
};

}  // namespace engine
