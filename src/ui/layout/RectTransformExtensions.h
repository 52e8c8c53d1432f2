#pragma once

#include "engine/scene/Transform.h"
#include "foundation/Namespaces.h"

namespace engine {
class Camera;
class ScrollView;
}  // namespace engine

namespace QuivaneGames::UI {

enum class AnchorPresets {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    /// Leaves the anchors as they are.
    BottomStretch,
    VertStretchLeft,
    VertStretchRight,
    VertStretchCenter,
    HorStretchTop,
    HorStretchMiddle,
    HorStretchBottom,
    /// Also clears the size delta.
    StretchAll
};

enum class PivotPresets {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

/// Operations on the rectangles of UI objects. "Size" means the size delta throughout.
class RectTransformExtensions {
public:
    using RectRef = engine::Ref<engine::Transform>;

    /// The offsets become the anchored position.
    static void SetAnchor(const RectRef& source, AnchorPresets allign, int offsetX = 0, int offsetY = 0);
    static void SetPivot(const RectRef& source, PivotPresets preset);
    /// A pivot that is no preset is logged and counts as the centre.
    static PivotPresets GetPivot(const RectRef& rectTransform);

    /// The middle of the rectangle, wherever its pivot is.
    static engine::Vec3 GetWorldPosition(const RectRef& rectTransform);
    static engine::Vec2 GetSize(const RectRef& rectTransform) { return rectTransform->SizeDelta(); }
    static void Width(const RectRef& rectTransform, float width);
    static void Height(const RectRef& rectTransform, float height);

    /// Moves the content so that the target comes to the scroll view's origin.
    static void SnapTo(const engine::Ref<engine::ScrollView>& scrollRect, const RectRef& target);

    /// The size at the world's scale, centred on the object's position.
    static engine::Rect WorldRect(const RectRef& rectTransform);
    /// Compares the two WorldRects; with `allowInverse` they may be mirrored.
    static bool Overlaps(const RectRef& a, const RectRef& b, bool allowInverse = false);
    /// Compares the real rectangles.
    static bool OverlapsWorldRect(const RectRef& a, const RectRef& b);
    /// The square pixels of `a` that lie at least one pixel inside `b`, or without `b` inside the screen.
    static float OverlapArea(const engine::Ref<engine::Camera>& camera, const RectRef& a,
                             const RectRef& b = nullptr);

    /// From shares of the window to pixels.
    static engine::Rect RelativeToReal(const engine::Rect& relative);
    /// From pixels to shares of the display.
    static engine::Rect ToScreenRelativeRect(const engine::Rect& absolute);
};

}  // namespace QuivaneGames::UI
