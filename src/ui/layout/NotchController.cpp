/*
 * Tracks the screen's first cut-out as a rectangle on the canvas and pushes elements that overlap
 * it towards the middle of the screen. Both classes listen to the same orientation event:
 * NotchController measures again in OnUpdate for a while, and AvoidNotch puts its element back in
 * its starting place and checks it two frame ends later. They meet through
 * NotchController::Instance, which AvoidNotch asks for the overlap and the size. Without a
 * controller, elements keep their own place.
 */
#include "ui/layout/NotchController.h"

#include "app/Orientation.h"
#include "engine/animation/Tween.h"
#include "engine/canvas/Image.h"
#include "ui/layout/RectTransformExtensions.h"

namespace QuivaneGames {

using engine::Screen;
using engine::ScreenOrientation;
using engine::Vec2;

namespace {

constexpr float kUpdateSeconds = 3;

/// From the edge that has the notch towards the middle of the screen.
std::optional<Vec2> Inwards(ScreenOrientation orientation) {
    // The y axis points up. In Portrait the cut-out is at the top, so the way in is down. Any
    // other orientation gives nothing, and AvoidNotch then leaves its element alone.
    switch (orientation) {
        case ScreenOrientation::Portrait:
            return Vec2(0, -1);
        case ScreenOrientation::PortraitUpsideDown:
            return Vec2(0, 1);
        case ScreenOrientation::LandscapeLeft:
            return Vec2(1, 0);
        case ScreenOrientation::LandscapeRight:
            return Vec2(-1, 0);
        default:
            return std::nullopt;
    }
}

}  // namespace

void NotchController::Describe(engine::Type<NotchController>& type) {
    type.Extends<Component>()
        .Field("debugView", &NotchController::debugView)
        .Field("rectTransform", &NotchController::rectTransform)
        .Field("parentCanvas", &NotchController::parentCanvas)
        .Field("mainCamaera", &NotchController::mainCamaera);
}

float NotchController::OverlapsWithNotch(const engine::Ref<engine::Transform>& other) const {
    // This can be called before FindReferences has filled rectTransform, hence the fallback to the
    // object's own.
    return RectTransformExtensions::OverlapArea(mainCamaera, other,
                                                rectTransform ? rectTransform : GetTransform());
}

void NotchController::OnOrientationChange(ScreenOrientation /*screenOrientation*/) {
    updateNotch = true;
    engine::Tween::DelayedCall(kUpdateSeconds, {this, [this] { updateNotch = false; }});
}

void NotchController::OnEnable() {
    OnOrientationChange(Screen::Orientation());
    Orientation::OnOrientationChange.Add({this, &NotchController::OnOrientationChange});
}

void NotchController::OnDisable() {
    Orientation::OnOrientationChange.Remove({this, &NotchController::OnOrientationChange});
    updateNotch = false;
}

void NotchController::OnUpdate() {
    if (!updateNotch) {
        return;
    }
    FindReferences();
    if (debugView && !GetComponent<engine::Image>()) {
        Owner()->AddComponent<engine::Image>();
    }
    if (Screen::Cutouts().empty()) {
        engine::Destroy(Owner());
    } else if (parentCanvas && parentCanvas->GetRenderMode() == engine::RenderMode::Overlay) {
        const engine::Rect notchRect = Screen::Cutouts().front();
        // Cut-outs are measured in pixels. On a canvas 1200 units wide over a screen of 2400
        // pixels, a cut-out 80 pixels wide becomes 40 units.
        const Vec2 unitsPerPixel = parentCanvas->GetTransform()->Size() / Screen::Size();
        notchSize = notchRect.Size() * unitsPerPixel;
        notchPosition = notchRect.Min() * unitsPerPixel;
        rectTransform->SetSizeDelta(notchSize);
        rectTransform->SetAnchoredPosition(notchPosition);
    }
}

void NotchController::FindReferences() {
    if (!rectTransform) {
        rectTransform = GetTransform();
    }
    if (!mainCamaera) {
        mainCamaera = engine::Camera::Main();
    }
    if (!parentCanvas) {
        parentCanvas = GetComponentInParents<engine::Canvas>();
    }
}

void AvoidNotch::Describe(engine::Type<AvoidNotch>& type) {
    type.Extends<Component>()
        .Field("Offset", &AvoidNotch::Offset)
        .Field("rectTransform", &AvoidNotch::rectTransform)
        .Method("SetDirty", &AvoidNotch::SetDirty);
}

void AvoidNotch::OnOrientationChange(ScreenOrientation /*screenOrientation*/) {
    // The overlap must be judged from the element's own place; starting from the moved place, each
    // new move would add to the last.
    rectTransform->SetAnchoredPosition(initialPosition);
    mHasMoved = false;
    StopAllRoutines();
    StartRoutine(Place(Screen::Orientation()));
}

void AvoidNotch::OnCreate() {
    if (!rectTransform) {
        rectTransform = GetTransform();
    }
}

void AvoidNotch::OnEnable() {
    // An element that is shown again still stands where it was moved to, which is not its own place.
    if (!mHasMoved) {
        initialPosition = rectTransform->AnchoredPosition();
    }
    // Has to follow the saving of the position, because it writes initialPosition back to the
    // element at once.
    SetDirty();
    Orientation::OnOrientationChange.Add({this, &AvoidNotch::OnOrientationChange});
}

void AvoidNotch::OnDisable() {
    Orientation::OnOrientationChange.Remove({this, &AvoidNotch::OnOrientationChange});
}

engine::Routine AvoidNotch::Place(ScreenOrientation orientation) {
    co_await engine::EndOfFrame();
    if (!NotchController::Instance()) {
        co_return;
    }
    co_await engine::EndOfFrame();
    // Fetched again, because the controller may have destroyed its object during the wait, as it
    // does on a screen without a cut-out.
    const engine::Ref<NotchController> notch = NotchController::Instance();
    const std::optional<Vec2> inwards = Inwards(orientation);
    if (notch && inwards && notch->OverlapsWithNotch(rectTransform) > 0) {
        // In LandscapeLeft a notch size of (40, 200) moves the element 40 to the right, plus
        // Offset; the 200 drops out because inwards is (1, 0).
        const Vec2 position = Vec2(rectTransform->WorldPosition()) + Offset + *inwards * notch->NotchSize();
        rectTransform->SetWorldPosition({position, 0});
        mHasMoved = true;
    }
}

}  // namespace QuivaneGames
