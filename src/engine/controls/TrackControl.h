#pragma once

#include "engine/canvas/layout/Layout.h"
#include "engine/controls/Control.h"

namespace engine {

/// The way a value grows along a track.
enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// The base of controls whose handle is dragged along a track, which is the handle's parent. The control owns
/// the handle's anchors. Scene data: direction, handle, onValueChanged, onReleased.
class TrackControl : public Control, public DragHandler {
public:
    static void Describe(Type<TrackControl>& type);

    TrackDirection Direction() const { return mDirection; }
    Event<float>& ValueChanged() { return mOnValueChanged; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool UsesDragThreshold() const override { return false; }

protected:
    /// From 0 to 1.
    virtual float Fraction() const = 0;
    virtual void MoveTo(float fraction) = 0;
    /// The share of the track that the handle's anchors span.
    virtual float HandleShare() const { return 0; }

    bool HoldsPress() const override { return true; }
    void ShowHandle();
    /// Anchors `part` to a stretch of the track, given in the track's direction.
    void Span(const Ref<Transform>& part, float from, float to) const;

private:
    Axis TrackAxis() const;
    bool IsReversed() const;
    float FractionAt(Vec2 screenPoint) const;

    TrackDirection mDirection = TrackDirection::LeftToRight;
    Ref<Transform> mHandle;
    Event<float> mOnValueChanged;
    Event<> mOnReleased;
    /// How far from its middle the handle was taken hold of.
    float mGrip = 0;
};

}  // namespace engine
