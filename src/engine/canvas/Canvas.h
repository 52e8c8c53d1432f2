#pragma once

#include "engine/canvas/Camera.h"
#include "engine/scene/Component.h"

namespace engine {

enum class RenderMode {
    /// Fills the screen.
    Overlay,
    /// Fills its camera's view.
    Camera,
    /// Stays where it is put and is seen through its camera.
    World
};

/// Draws the graphics of its object and its descendants; while disabled it hides them. A canvas below another
/// is drawn in its place in the tree, unless it overrides the sorting, which also frees it from masks.
/// Scene data: renderMode, camera, sortingOrder, overrideSorting.
class Canvas : public Component {
public:
    static void Describe(Type<Canvas>& type);

    /// The enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();
    /// Sizes the canvases to the screen and lays out all that is pending, without waiting for the frame's
    /// end.
    static void ForceUpdate();
    /// The outermost canvas at or above `transform`; null when there is none.
    static Canvas* RootOf(const Transform& transform);

    bool IsRoot() const;

    /// Higher orders are drawn later and hit first.
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order);
    bool OverridesSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool overrides);

    RenderMode GetRenderMode() const { return mRenderMode; }
    void SetRenderMode(RenderMode mode);
    Ref<Camera> GetCamera() const { return mCamera; }
    void SetCamera(Ref<Camera> camera);

    /// How this canvas, as a root, is put on the screen.
    View GetView() const;
    /// Screen pixels per unit of this canvas, as a root.
    float ScaleFactor() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    /// The rectangle as it was before the canvas became a root.
    struct Placement {
        Vec2 pivot;
        Vec2 sizeDelta;
        Vec2 anchoredPosition;
        Vec3 scale;
    };

    static void ForgetRoots();
    void Fit();

    RenderMode mRenderMode = RenderMode::Overlay;
    Ref<Camera> mCamera;
    int mSortingOrder = 0;
    bool mOverrideSorting = false;
    std::optional<Placement> mOwnPlacement;
    mutable std::optional<bool> mIsRoot;
};

enum class ScaleMode {
    /// The canvas is at least the reference size in both directions.
    Expand,
    /// The canvas is at most the reference size in both directions.
    Shrink,
    /// The canvas has the reference width (match 0), the reference height (match 1) or a blend.
    Match,
    /// One unit is `scaleFactor` pixels.
    ConstantPixels
};

/// Chooses the size of a root canvas's unit. Without a scaler it is the world's unit, as with the defaults.
/// Scene data: mode, referenceSize, match, scaleFactor.
class CanvasScaler : public Component {
public:
    static void Describe(Type<CanvasScaler>& type);

    /// Screen pixels per canvas unit.
    float ScaleFor(Vec2 screenSize) const;

    ScaleMode mode = ScaleMode::Expand;
    Vec2 referenceSize = Screen::kDesignSize;
    float match = 0;
    float scaleFactor = 1;
};

/// Lets pointers hit the graphics of the canvas on its object. A nested canvas needs a raycaster of its own.
class Raycaster : public Component {
public:
    static void Describe(Type<Raycaster>& type);
};

}  // namespace engine
