/*
 * Gives canvases their camera, places one UI object beside another, forces a layout and resizes a
 * panel by dragging. The components share no state. Two of them set a canvas's camera: one once at
 * creation, the other again for each scene that opens. Resizing needs OnPointerDown before OnDrag,
 * since each drag step is measured from the point that the previous event stored.
 */
#include "ui/layout/LayoutHelpers.h"

#include "engine/canvas/layout/Layout.h"
#include "engine/scene/Scene.h"

namespace QuivaneGames::UI {

using engine::Vec2;

void UiAttachCamera::Describe(engine::Type<UiAttachCamera>& type) {
    type.Extends<Component>().Field("_Camera", &UiAttachCamera::_Camera);
}

void UiAttachCamera::OnCreate() {
    GetComponent<engine::Canvas>()->SetCamera(_Camera ? _Camera : engine::Camera::Main());
}

void UiCanvasCamera::OnCreate() {
    mCanvas = GetComponent<engine::Canvas>();
    engine::Scene::Opened().Add({this, &UiCanvasCamera::OnSceneLoaded});
    // Sets the first camera at once instead of waiting for the next scene to open; mCanvas must be
    // filled by then.
    OnSceneLoaded(engine::Scene::Name());
}

void UiCanvasCamera::OnDestroy() {
    engine::Scene::Opened().Remove({this, &UiCanvasCamera::OnSceneLoaded});
}

void UiCanvasCamera::OnSceneLoaded(const std::string& /*sceneName*/) {
    if (mCanvas) {
        mCanvas->SetCamera(engine::Camera::Main());
    }
}

void UiFollow::Describe(engine::Type<UiFollow>& type) {
    type.Extends<Component>()
        .Field("_Target", &UiFollow::_Target)
        .Field("_Offset", &UiFollow::_Offset)
        .Field("_Side", &UiFollow::_Side);
}

void UiFollow::OnLateUpdate() {
    if (_Target) {
        // With a target rectangle that ends at (50, 20), an offset of (10, 0) and an own size of
        // (30, 30), this is (90, 50).
        const Vec2 beside = _Target->LocalRect().Max() + Vec2(_Offset) + GetTransform()->Size();
        GetTransform()->SetWorldPosition(_Target->WorldPosition() + engine::Vec3(beside, 0));
    }
}

void UiForceRebuildLayout::Describe(engine::Type<UiForceRebuildLayout>& type) {
    type.Extends<Component>().Method("RebuildLayout", &UiForceRebuildLayout::RebuildLayout);
}

void UiForceRebuildLayout::RebuildLayout() {
    engine::Layout::RebuildNow(*GetTransform());
}

void UiOrientationMock::Describe(engine::Type<UiOrientationMock>& type) {
    type.Extends<Component>()
        .Method("OnClickLandScapeLeft", &UiOrientationMock::OnClickLandScapeLeft)
        .Method("OnClickLandScapeRight", &UiOrientationMock::OnClickLandScapeRight);
}

void ResizePanel::Describe(engine::Type<ResizePanel>& type) {
    type.Extends<Component>().Field("minSize", &ResizePanel::minSize).Field("maxSize", &ResizePanel::maxSize);
}

void ResizePanel::OnPointerDown(const engine::PointerEvent& event) {
    if (rectTransform) {
        rectTransform->SetAsLastSibling();
        previousPointerPosition = engine::Screen::ScreenToLocal(*rectTransform, event.position);
    }
}

void ResizePanel::OnDrag(const engine::PointerEvent& event) {
    if (!rectTransform) {
        return;
    }
    const Vec2 currentPointerPosition = engine::Screen::ScreenToLocal(*rectTransform, event.position);
    // Local y grows upwards, so dragging down by 20 gives -20, which must add 20 to the height.
    const Vec2 growth = (currentPointerPosition - previousPointerPosition) * Vec2(1, -1);
    // The lower bound is applied last and wins if the two cross. By default a width of 390 dragged
    // 30 to the right stops at 400.
    rectTransform->SetSizeDelta(glm::max(minSize, glm::min(rectTransform->SizeDelta() + growth, maxSize)));
    previousPointerPosition = currentPointerPosition;
}

}  // namespace QuivaneGames::UI
