/*
 * Keeps the enabled canvases in one list and fits root canvases outside World mode to the screen.
 * Fit runs on enabling, on a change of parent and from ForceUpdate; it takes the placement from
 * GetView and the unit from ScaleFactor, which defers to an enabled CanvasScaler on the same
 * object. The setters store a value and mark the scene changed, so a new mode or camera moves the
 * rectangle only at the next Fit.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/EnabledComponent.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

std::vector<Canvas*>& EnabledCanvases() {
    // Never freed, so the list stays usable while static objects are destroyed at exit.
    static auto* canvases = new std::vector<Canvas*>;
    return *canvases;
}

}  // namespace

void Canvas::Describe(Type<Canvas>& type) {
    type.Extends<Component>()
        .Field("renderMode", &Canvas::mRenderMode)
        .Field("camera", &Canvas::mCamera)
        .Field("sortingOrder", &Canvas::mSortingOrder)
        .Field("overrideSorting", &Canvas::mOverrideSorting);
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledCanvases();
}

void Canvas::ForceUpdate() {
    // By index, because a component that hears of its new size may switch canvases on or off.
    for (std::size_t index = 0; index < Enabled().size(); ++index) {
        Enabled()[index]->Fit();
    }
    Layout::Update();
}

Canvas* Canvas::RootOf(const Transform& transform) {
    // From the top down, where the search mostly ends at the first object.
    if (const Transform* parent = transform.Parent().Get()) {
        if (Canvas* root = RootOf(*parent)) {
            return root;
        }
    }
    // The search skips the first component, so the object must have at least one. A disabled
    // canvas counts as well.
    for (Component* component : transform.Owner()->Components().subspan(1)) {
        if (auto* canvas = dynamic_cast<Canvas*>(component)) {
            return canvas;
        }
    }
    return nullptr;
}

bool Canvas::IsRoot() const {
    if (!mIsRoot) {
        // Kept until OnParentChanged or ForgetRoots clears it, which saves walking up the tree
        // again.
        mIsRoot = RootOf(*GetTransform()) == this;
    }
    return *mIsRoot;
}

void Canvas::SetSortingOrder(int order) {
    if (std::exchange(mSortingOrder, order) != order) {
        Scene::MarkChanged();
    }
}

void Canvas::SetOverrideSorting(bool overrides) {
    mOverrideSorting = overrides;
    Scene::MarkChanged();
}

void Canvas::SetRenderMode(RenderMode mode) {
    mRenderMode = mode;
    Scene::MarkChanged();
}

void Canvas::SetCamera(Ref<Camera> camera) {
    mCamera = std::move(camera);
    Scene::MarkChanged();
}

View Canvas::GetView() const {
    if (mRenderMode == RenderMode::Overlay) {
        return Screen::GetView();
    }
    // In Camera mode an empty camera is passed on and gives the screen's own view; only World mode
    // falls back to the main camera.
    return Camera::ViewOf(mCamera || mRenderMode == RenderMode::Camera ? mCamera : Camera::Main());
}

float Canvas::ScaleFactor() const {
    const auto* scaler = EnabledComponent<CanvasScaler>(*GetTransform());
    return scaler != nullptr ? scaler->ScaleFor(Screen::Size()) : Screen::GetView().pixelsPerUnit;
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
    // Comes after the push, so that this canvas's own cached answer is cleared before Fit asks for
    // it.
    ForgetRoots();
    Fit();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
    ForgetRoots();
}

void Canvas::OnParentChanged() {
    mIsRoot.reset();
    Fit();
}

void Canvas::ForgetRoots() {
    for (Canvas* canvas : Enabled()) {
        canvas->mIsRoot.reset();
    }
}

void Canvas::Fit() {
    Transform& transform = *GetTransform();
    if (!IsRoot() || mRenderMode == RenderMode::World) {
        // The exchange empties the saved placement, so it is put back once and later calls leave
        // the rectangle alone.
        if (const auto own = std::exchange(mOwnPlacement, std::nullopt)) {
            transform.SetPivot(own->pivot);
            transform.SetSizeDelta(own->sizeDelta);
            transform.SetAnchoredPosition(own->anchoredPosition);
            transform.SetLocalScale(own->scale);
        }
        return;
    }
    // Saved only once, because a second Fit would otherwise record the fitted values as the
    // canvas's own.
    if (!mOwnPlacement) {
        mOwnPlacement = {transform.Pivot(), transform.SizeDelta(), transform.AnchoredPosition(),
                         transform.LocalScale()};
    }
    const View view = GetView();
    const float scaleFactor = ScaleFactor();
    transform.SetPivot(Vec2(0.5F));
    // Size times scale covers the view whatever the unit: a 1000 by 500 screen with scale factor 2
    // and 4 pixels per world unit gives 500 by 250 units at scale 0.5, which is 250 by 125 in the
    // world.
    transform.SetSize(Screen::Size() / scaleFactor);
    transform.SetLocalScale(Vec3(scaleFactor / view.pixelsPerUnit));
    transform.SetWorldPosition(Vec3(view.worldCenter, 0));
}

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
    type.Extends<Component>()
        .Field("mode", &CanvasScaler::mode)
        .Field("referenceSize", &CanvasScaler::referenceSize)
        .Field("match", &CanvasScaler::match)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    // The lower limit of 1 prevents a division by zero. Ratios of 2 and 1 give 1 for Expand, 2 for
    // Shrink and about 1.41 for Match at 0.5.
    const Vec2 ratio = screenSize / glm::max(referenceSize, 1.0F);
    switch (mode) {
        case ScaleMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScaleMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScaleMode::Match:
            return std::pow(ratio.x, 1 - Clamp01(match)) * std::pow(ratio.y, Clamp01(match));
        case ScaleMode::ConstantPixels:
            break;
    }
    // The floor keeps Fit from dividing by zero.
    return std::max(scaleFactor, 0.01F);
}

void Raycaster::Describe(Type<Raycaster>& type) {
    type.Extends<Component>();
}

}  // namespace engine
