#pragma once

#include "engine/controls/ScrollView.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// A scroll view whose content is zoomed by pinching or with the wheel, about the point that is touched. A
/// double tap or the middle button returns to the natural size. It switches multi-touch on.
class PinchableScrollRect : public engine::ScrollView {
public:
    static void Describe(engine::Type<PinchableScrollRect>& type);

    /// The wheel zooms instead.
    void OnScroll(const engine::PointerEvent& /*event*/) override {}

    float mMinZoom = 0.5F;
    float _maxZoom = 10;
    float _zoomLerpSpeed = 10;
    float _mouseWheelSensitivity = 1;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void SetContentPosition(engine::Vec2 anchoredPosition) override;

private:
    void UpdatePinch();
    /// Between the first two fingers, in content units times the content's scale.
    float PinchDistance() const;
    void SetZoom(float zoom);
    void MovePivotTo(engine::Vec2 screenPoint);
    /// Leaves the content where it is on the screen.
    void SetPivot(engine::Vec2 pivot);

    float _currentZoom = 1;
    bool _isPinching = false;
    float _startPinchDist = 0;
    float _startPinchZoom = 1;
    /// From a pinch until all fingers have lifted.
    bool blockPan = false;
};

}  // namespace QuivaneGames::UI
