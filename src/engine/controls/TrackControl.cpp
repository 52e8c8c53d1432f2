/*
 * Turns pointer positions into a fraction along the track, and a fraction back into anchors for
 * the handle. A press sets the grip, and each drag hands a clamped fraction to the subclass
 * through MoveTo. Nothing here calls ShowHandle, so showing the new position is left to
 * subclasses.
 */
#include "engine/controls/TrackControl.h"

#include "engine/canvas/Screen.h"
#include "engine/scene/Transform.h"

namespace engine {

void TrackControl::Describe(Type<TrackControl>& type) {
    type.Extends<Control>()
        .Field("direction", &TrackControl::mDirection)
        .Field("handle", &TrackControl::mHandle)
        .Field("onValueChanged", &TrackControl::mOnValueChanged)
        .Field("onReleased", &TrackControl::mOnReleased);
}

void TrackControl::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    const bool onHandle = mHandle && Screen::Contains(*mHandle, event.position);
    // Drags subtract this offset, so a handle taken near its edge doesn't jump to centre itself on
    // the pointer. A press beside the handle has no offset and moves it there at once.
    mGrip = onHandle ? FractionAt(event.position) - Fraction() : 0;
    if (!onHandle) {
        OnDrag(event);
    }
}

void TrackControl::OnPointerUp(const PointerEvent& event) {
    Control::OnPointerUp(event);
    mOnReleased.Invoke();
}

void TrackControl::OnDrag(const PointerEvent& event) {
    if (AcceptsInput()) {
        MoveTo(Clamp01(FractionAt(event.position) - mGrip));
    }
}

void TrackControl::ShowHandle() {
    // The handle's near edge can only travel over what the handle leaves free: at fraction 0.5
    // with a share of 0.2 it spans 0.4 to 0.6.
    const float start = Fraction() * (1 - HandleShare());
    Span(mHandle, start, start + HandleShare());
}

void TrackControl::Span(const Ref<Transform>& part, float from, float to) const {
    if (part) {
        Vec2 min = part->AnchorMin();
        Vec2 max = part->AnchorMax();
        // Mirroring also swaps the ends, which keeps min below max: 0.1 to 0.3 becomes 0.7 to 0.9.
        min[TrackAxis()] = IsReversed() ? 1 - to : from;
        max[TrackAxis()] = IsReversed() ? 1 - from : to;
        part->SetAnchors(min, max);
    }
}

Axis TrackControl::TrackAxis() const {
    const bool level = mDirection == TrackDirection::LeftToRight || mDirection == TrackDirection::RightToLeft;
    return level ? kHorizontal : kVertical;
}

bool TrackControl::IsReversed() const {
    return mDirection == TrackDirection::RightToLeft || mDirection == TrackDirection::TopToBottom;
}

float TrackControl::FractionAt(Vec2 screenPoint) const {
    const Transform& track = mHandle && mHandle->Parent() ? *mHandle->Parent() : *GetTransform();
    const float length = track.Size()[TrackAxis()];
    const float travel = length * (1 - HandleShare());
    // A handle that fills the track, or a track without length, would make the division below
    // meaningless, so the value stays as it is.
    if (travel <= 0) {
        return Fraction();
    }
    const float along = (Screen::ScreenToLocal(track, screenPoint) - track.LocalRect().Min())[TrackAxis()];
    // Inverts ShowHandle for the handle's middle: with length 200 and share 0.2, a point at 100
    // gives (100 - 20) / 160 = 0.5. The result may lie outside 0 to 1, and OnDrag clamps it only
    // after taking off the grip.
    const float fraction = (along - length * HandleShare() / 2) / travel;
    return IsReversed() ? 1 - fraction : fraction;
}

}  // namespace engine
