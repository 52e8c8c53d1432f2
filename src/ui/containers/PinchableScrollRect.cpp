/*
 * Keeps a wanted zoom and lets the content's scale glide towards it on each update. Pinch, wheel
 * and reset only change that zoom and the pivot; the scale then grows or shrinks about the pivot,
 * which is why the pivot is moved to the touched point. While a pinch lasts, and until its fingers
 * have lifted, changes of the content position are refused.
 */
#include "ui/containers/PinchableScrollRect.h"

#include "app/MobileUtilities.h"
#include "engine/canvas/Screen.h"
#include "engine/canvas/input/Input.h"
#include "engine/core/Time.h"

namespace QuivaneGames::UI {

using engine::Input;
using engine::Screen;
using engine::Vec2;
using engine::Vec3;

void PinchableScrollRect::Describe(engine::Type<PinchableScrollRect>& type) {
    type.Extends<ScrollView>()
        .Field("mMinZoom", &PinchableScrollRect::mMinZoom)
        .Field("_maxZoom", &PinchableScrollRect::_maxZoom)
        .Field("_zoomLerpSpeed", &PinchableScrollRect::_zoomLerpSpeed)
        .Field("_mouseWheelSensitivity", &PinchableScrollRect::_mouseWheelSensitivity);
}

void PinchableScrollRect::OnCreate() {
    Input::SetMultiTouchEnabled(true);
}

void PinchableScrollRect::OnUpdate() {
    UpdatePinch();
    if (MobileUtilities::IsDoubleTap() || Input::WasButtonPressed(engine::MouseButton::Middle)) {
        _currentZoom = 1;
        SetPivot(Vec2(0.5F));
    }
    if (const float wheel = Input::WheelAxis(); wheel != 0) {
        // Multiplying makes a notch feel alike at any zoom: with a sensitivity of 1, a wheel value
        // of 0.1 takes 1 to 1.1 and 5 to 5.5.
        SetZoom(_currentZoom * (1 + wheel * _mouseWheelSensitivity));
        MovePivotTo(Input::PointerPosition());
    }
    constexpr float kCloseEnough = 0.001F;
    if (const Vec3 scale = Content()->LocalScale(); std::abs(scale.x - _currentZoom) > kCloseEnough) {
        Content()->SetLocalScale(
            engine::Lerp(scale, Vec3(_currentZoom), _zoomLerpSpeed * engine::Time::Delta()));
    }
}

void PinchableScrollRect::SetContentPosition(Vec2 anchoredPosition) {
    if (!_isPinching && !blockPan) {
        ScrollView::SetContentPosition(anchoredPosition);
    }
}

void PinchableScrollRect::UpdatePinch() {
    // The old state is needed to tell the first frame of a pinch, which only records the start,
    // from the later ones.
    const bool wasPinching = std::exchange(_isPinching, Input::TouchCount() == 2);
    if (!_isPinching) {
        // Holds on while one finger of a pinch is still down, so that it does not drag the
        // content.
        blockPan = blockPan && Input::TouchCount() > 0;
        return;
    }
    // Two fingers on one spot give nothing to compare with: the pinch then starts when they part.
    if (!wasPinching || _startPinchDist <= 0) {
        _startPinchDist = PinchDistance();
        _startPinchZoom = _currentZoom;
        blockPan = true;
        MovePivotTo((Input::Touches()[0].position + Input::Touches()[1].position) / 2.0F);
    } else {
        // Relative to the start and not to the last frame: fingers that go from 200 to 300 apart
        // turn a zoom of 1 into 1.5.
        SetZoom(PinchDistance() / _startPinchDist * _startPinchZoom);
    }
}

float PinchableScrollRect::PinchDistance() const {
    // Local distances shrink as the content grows. Multiplying by the scale cancels that, so the
    // gliding scale does not disturb the ratio.
    return glm::distance(Screen::ScreenToLocal(*Content(), Input::Touches()[0].position),
                         Screen::ScreenToLocal(*Content(), Input::Touches()[1].position)) *
           Content()->LocalScale().x;
}

void PinchableScrollRect::SetZoom(float zoom) {
    _currentZoom = std::max(mMinZoom, std::min(zoom, _maxZoom));
}

void PinchableScrollRect::MovePivotTo(Vec2 screenPoint) {
    // An empty rectangle would mean a division by zero below.
    if (!Content()->LocalRect().IsEmpty()) {
        SetPivot(Content()->Pivot() + Screen::ScreenToLocal(*Content(), screenPoint) / Content()->Size());
    }
}

void PinchableScrollRect::SetPivot(Vec2 pivot) {
    engine::Transform& content = *Content();
    // Needs the old pivot, so it comes before the change. For a width of 400 at scale 2, moving
    // the pivot from 0.5 to 0.75 gives -200, and the position moves by +200 to make up for it.
    const Vec2 shift = content.Size() * (content.Pivot() - pivot) * content.LocalScale().x;
    const Vec3 position = content.LocalPosition() - Vec3(shift, 0);
    content.SetPivot(pivot);
    content.SetLocalPosition(position);
}

}  // namespace QuivaneGames::UI
