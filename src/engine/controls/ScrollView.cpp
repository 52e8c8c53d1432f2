/*
 * Moves content behind a viewport by drag, wheel, scrollbar and momentum, and keeps scrollbars and
 * listeners informed. Pointer handlers place the content at once; OnLateUpdate then measures the
 * drag's speed or lets Coast spend it, and finishes with ReportChange. Edges are judged in one
 * place: ContentBounds puts the content into viewport units, and WayBack turns that into the
 * distance back to the edge, which dragging, the wheel, coasting and the scrollbar sizes share.
 */
#include "engine/controls/ScrollView.h"

#include <cmath>

#include "engine/canvas/Screen.h"
#include "engine/controls/Scrollbar.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr std::array kAxes{kHorizontal, kVertical};
constexpr float kRestSpeed = 4;
// Less than this counts as nothing hidden or overstretched, which keeps rounding errors from
// starting a spring or being divided by.
constexpr float kRestDistance = 0.01F;
/// How quickly the measured speed of a drag follows the finger, per second.
constexpr float kSpeedTracking = 15;

/// How far content gives when it is pulled `pull` beyond its edge: ever less, and never a whole view.
float Give(float pull, float viewSize) {
    constexpr float kSoftness = 0.55F;
    // In a view of 200, a pull of 100 gives 55 / 1.275, about 43, and a pull of 1000 about 147.
    // The sign of the pull is kept.
    return viewSize > 0 ? pull * kSoftness / (std::abs(pull) * kSoftness / viewSize + 1) : 0;
}

/// One step of a critically damped spring; returns the movement.
float Spring(float wayBack, float& velocity, float settleSeconds, float seconds) {
    const float stiffness = 2 / std::max(settleSeconds, 0.001F);
    const float decay = std::exp(-stiffness * seconds);
    // This is the exact solution over the step, not an approximation, so the frame rate does not
    // alter the path. With 10 to go from rest, 0.1 to settle and a step of 0.05, stiffness is 20
    // and decay 0.37; the movement is about 2.6 and the new velocity about 74.
    const float swing = (velocity - stiffness * wayBack) * seconds;
    const float movement = wayBack + (swing - wayBack) * decay;
    velocity = (velocity - stiffness * swing) * decay;
    // The curve only ever approaches its goal, so the last bit is covered in one go once it is
    // both slow and less than a unit away.
    if (std::abs(velocity) < kRestSpeed && std::abs(movement - wayBack) < 1) {
        velocity = 0;
        return wayBack;
    }
    return movement;
}

}  // namespace

void ScrollView::Describe(Type<ScrollView>& type) {
    type.Extends<Component>()
        .Field("content", &ScrollView::mContent)
        .Field("viewport", &ScrollView::mViewport)
        .Field("horizontal", &ScrollView::mHorizontal)
        .Field("vertical", &ScrollView::mVertical)
        .Field("movement", &ScrollView::mMovement)
        .Field("elasticity", &ScrollView::mElasticity)
        .Field("inertia", &ScrollView::mInertia)
        .Field("decelerationRate", &ScrollView::mDecelerationRate)
        .Field("wheelStep", &ScrollView::mWheelStep)
        .Field("horizontalScrollbar", &ScrollView::mHorizontalScrollbar)
        .Field("verticalScrollbar", &ScrollView::mVerticalScrollbar)
        .Field("autoHideScrollbars", &ScrollView::mAutoHideScrollbars)
        .Field("onValueChanged", &ScrollView::mOnValueChanged);
}

const Ref<Scrollbar>& ScrollView::GetScrollbar(Axis axis) const {
    return axis == kHorizontal ? mHorizontalScrollbar : mVerticalScrollbar;
}

Vec2 ScrollView::NormalizedPosition() const {
    const Rect view = Viewport()->LocalRect();
    const Rect bounds = ContentBounds();
    Vec2 position(0);
    for (const Axis axis : kAxes) {
        const float hidden = bounds.Size()[axis] - view.Size()[axis];
        // With a view from 0 to 200 and content from -300 to 700, 800 are hidden and the position
        // is 300 / 800 = 0.375. An axis with nothing hidden reports 0.
        position[axis] = hidden > kRestDistance ? (view.Min() - bounds.Min())[axis] / hidden : 0;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
    if (!mContent) {
        return;
    }
    const Rect view = Viewport()->LocalRect();
    const Rect bounds = ContentBounds();
    Vec2 shift(0);
    // NormalizedPosition solved for the content's place. The position is not clamped, so values
    // outside 0 to 1 overstretch.
    shift[axis] = (view.Min() - position * (bounds.Size() - view.Size()) - bounds.Min())[axis];
    mContent->SetAnchoredPosition(mContent->AnchoredPosition() + shift);
    mVelocity[axis] = 0;
}

void ScrollView::OnPrepareDrag(const PointerEvent& /*event*/) {
    mVelocity = Vec2(0);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (mContent) {
        mDragPointer = event.pointerId;
        mDragStart = Screen::ScreenToLocal(*Viewport(), event.position);
        mContentAtDragStart = mContent->AnchoredPosition();
    }
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!mContent || mDragPointer != event.pointerId) {
        return;
    }
    // Reckoned from the start of the drag rather than from the last event, so the give at an edge
    // does not add up and the content meets the finger again on its way back.
    Vec2 position = mContentAtDragStart + Screen::ScreenToLocal(*Viewport(), event.position) - mDragStart;
    const Vec2 wayBack = WayBack(position - mContent->AnchoredPosition());
    position += wayBack;
    if (mMovement == ScrollMovement::Elastic) {
        for (const Axis axis : kAxes) {
            // The position now lies on the edge; this lets it out again by the softened part of
            // the pull. The other movements skip this: Clamped stays on the edge, and Unrestricted
            // had no way back to begin with.
            position[axis] -= Give(wayBack[axis], Viewport()->Size()[axis]);
        }
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (mDragPointer == event.pointerId) {
        mDragPointer.reset();
    }
}

void ScrollView::OnScroll(const PointerEvent& event) {
    if (mContent) {
        // Without vertical scrolling, an ordinary wheel turns the content sideways.
        const Vec2 notches = mVertical ? event.scroll : Vec2(event.scroll.x - event.scroll.y, 0);
        const Vec2 shift = -notches * mWheelStep;
        mVelocity = Vec2(0);
        // Adding the way back stops the wheel at the edge, even when the movement is Elastic.
        SetContentPosition(mContent->AnchoredPosition() + shift + WayBack(shift));
    }
}

void ScrollView::SetContentPosition(Vec2 anchoredPosition) {
    const Vec2 current = mContent->AnchoredPosition();
    // An axis that does not scroll keeps its present place. Callers make sure that there is
    // content.
    mContent->SetAnchoredPosition(
        {mHorizontal ? anchoredPosition.x : current.x, mVertical ? anchoredPosition.y : current.y});
}

void ScrollView::OnEnable() {
    if (mHorizontalScrollbar) {
        mHorizontalScrollbar->ValueChanged().Add({this, &ScrollView::OnHorizontalScrollbar});
    }
    if (mVerticalScrollbar) {
        mVerticalScrollbar->ValueChanged().Add({this, &ScrollView::OnVerticalScrollbar});
    }
}

void ScrollView::OnDisable() {
    if (mHorizontalScrollbar) {
        mHorizontalScrollbar->ValueChanged().Remove({this, &ScrollView::OnHorizontalScrollbar});
    }
    if (mVerticalScrollbar) {
        mVerticalScrollbar->ValueChanged().Remove({this, &ScrollView::OnVerticalScrollbar});
    }
    // Forgetting the pointer makes OnDrag ignore the rest of a drag that was under way.
    mDragPointer.reset();
    mVelocity = Vec2(0);
}

void ScrollView::OnLateUpdate() {
    if (!mContent) {
        return;
    }
    const float seconds = std::min(Time::UnscaledDelta(), Time::kMaxDelta);
    if (seconds > 0 && !IsDragging()) {
        Coast(seconds);
    } else if (seconds > 0 && mInertia) {
        const Vec2 measured = (mContent->AnchoredPosition() - mLastPosition) / seconds;
        // At 60 frames a second each frame closes a quarter of the gap: a finger at 800 units a
        // second is measured as 200, then 350. One uneven frame before the release thus hardly
        // changes the fling.
        mVelocity = Lerp(mVelocity, measured, seconds * kSpeedTracking);
    }
    // Taken after coasting, so that the next difference holds only what happened since.
    mLastPosition = mContent->AnchoredPosition();
    ReportChange();
}

Rect ScrollView::ContentBounds() const {
    const Transform& view = *Viewport();
    if (!mContent) {
        return view.LocalRect();
    }
    // Worked out from local values, so that it stays exact while the whole screen is scaled, even to nothing.
    Vec2 first = mContent->LocalRect().Min();
    Vec2 second = mContent->LocalRect().Max();
    // Climbs from the content to the viewport, applying scale and then position at each step.
    // Rotation is left out.
    for (Ref<Transform> step = mContent; step && step != &view; step = step->Parent()) {
        first = first * Vec2(step->LocalScale()) + Vec2(step->LocalPosition());
        second = second * Vec2(step->LocalScale()) + Vec2(step->LocalPosition());
    }
    // Content smaller than the view is padded by its pivot: 100 high in a view of 200 with the
    // pivot at the top, it gets all the padding below and so rests at the top edge.
    const Vec2 lacking = glm::max(view.Size() - glm::abs(second - first), Vec2(0));
    return Rect::FromMinMax(glm::min(first, second) - lacking * mContent->Pivot(),
                            glm::max(first, second) + lacking * (1.0F - mContent->Pivot()));
}

Vec2 ScrollView::WayBack(Vec2 shift) const {
    Vec2 wayBack(0);
    if (mMovement == ScrollMovement::Unrestricted) {
        return wayBack;
    }
    const Rect view = Viewport()->LocalRect();
    const Rect bounds = ContentBounds();
    // The bounds are at least as large as the view, so at most one side has a gap. With a view
    // from 0 to 200 and bounds from -300 to 700, a shift of 350 leaves the lower edge 50 too high,
    // and the result is -50.
    const Vec2 gaps = glm::min(view.Min() - bounds.Min() - shift, Vec2(0)) +
                      glm::max(view.Max() - bounds.Max() - shift, Vec2(0));
    for (const Axis axis : kAxes) {
        // Far down a long list, floats are too coarse to meet the edge exactly.
        const float tolerance = kRestDistance + bounds.Size()[axis] * 2e-7F;
        wayBack[axis] = Scrolls(axis) && std::abs(gaps[axis]) > tolerance ? gaps[axis] : 0;
    }
    return wayBack;
}

void ScrollView::Coast(float seconds) {
    const Vec2 wayBack = WayBack();
    if (wayBack == Vec2(0) && mVelocity == Vec2(0)) {
        return;
    }
    Vec2 shift(0);
    for (const Axis axis : kAxes) {
        float& speed = mVelocity[axis];
        // Only beyond an edge does the spring take over, starting from the fling's speed; it works
        // without inertia too.
        if (mMovement == ScrollMovement::Elastic && wayBack[axis] != 0) {
            shift[axis] = Spring(wayBack[axis], speed, mElasticity, seconds);
        } else {
            // The power makes the loss independent of the frame rate: at 0.135, a speed of 1000 is
            // 135 after a second, however many steps that took.
            speed *= std::pow(mDecelerationRate, seconds);
            speed = mInertia && Scrolls(axis) && std::abs(speed) >= kRestSpeed ? speed : 0;
            shift[axis] = speed * seconds;
        }
    }
    if (mMovement == ScrollMovement::Clamped) {
        // A shift of 20 with 5 left before the edge has an excess of -15, so it becomes 5. The
        // speed ends only on the axis that hit.
        const Vec2 excess = WayBack(shift);
        shift += excess;
        mVelocity *= Vec2(glm::equal(excess, Vec2(0)));
    }
    SetContentPosition(mContent->AnchoredPosition() + shift);
}

void ScrollView::ReportChange() {
    const Rect bounds = ContentBounds();
    const Rect view = Viewport()->LocalRect();
    if (bounds == mLastBounds && view == mLastView) {
        return;
    }
    // Stored first because UpdateScrollbar reads them. If a listener moves the content, the next
    // frame sees a difference and reports again.
    mLastBounds = bounds;
    mLastView = view;
    for (const Axis axis : kAxes) {
        UpdateScrollbar(axis);
    }
    mOnValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::UpdateScrollbar(Axis axis) {
    const Ref<Scrollbar>& bar = GetScrollbar(axis);
    const float whole = mLastBounds.Size()[axis];
    if (!bar || whole <= 0) {
        return;
    }
    // Overstretching shrinks the handle: 200 of 1000 in view gives 0.2, and 50 beyond the edge
    // gives 0.15.
    bar->SetSize((mLastView.Size()[axis] - std::abs(WayBack()[axis])) / whole);
    // Raising the event here would lead back into SetNormalizedPosition, which stops the movement.
    bar->SetValueSilently(NormalizedPosition()[axis]);
    if (mAutoHideScrollbars) {
        bar->Owner()->SetActive(whole > mLastView.Size()[axis] + 1);
    }
}

void ScrollView::OnHorizontalScrollbar(float position) {
    SetNormalizedPosition(kHorizontal, position);
}

void ScrollView::OnVerticalScrollbar(float position) {
    SetNormalizedPosition(kVertical, position);
}

}  // namespace engine
