#pragma once

#include "engine/canvas/input/PointerEvent.h"
#include "engine/canvas/layout/Layout.h"

namespace engine {

class Scrollbar;

/// What happens at the content's edges.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// Lets content that is larger than its viewport be dragged, flung and turned with the wheel. Content that is
/// smaller rests where its pivot says. It clips nothing: give the viewport a mask.
///
/// Scene data: content, viewport (by default the object itself), horizontal, vertical, movement, elasticity
/// (seconds), inertia, decelerationRate (the share of the speed left after a second), wheelStep,
/// horizontalScrollbar, verticalScrollbar, autoHideScrollbars, onValueChanged.
class ScrollView : public Component, public DragHandler, public ScrollHandler {
public:
    static void Describe(Type<ScrollView>& type);

    const Ref<Transform>& Content() const { return mContent; }
    void SetContent(const Ref<Transform>& content) { mContent = content; }
    const Ref<Transform>& Viewport() const { return mViewport ? mViewport : GetTransform(); }
    const Ref<Scrollbar>& GetScrollbar(Axis axis) const;

    bool Scrolls(Axis axis) const { return axis == kHorizontal ? mHorizontal : mVertical; }
    void SetScrolls(Axis axis, bool scrolls) { (axis == kHorizontal ? mHorizontal : mVertical) = scrolls; }
    void SetMovement(ScrollMovement movement) { mMovement = movement; }

    /// (0, 0) shows the content's bottom left corner and (1, 1) its top right; beyond that it is
    /// overstretched.
    Vec2 NormalizedPosition() const;
    /// Also ends any movement along that axis.
    void SetNormalizedPosition(Axis axis, float position);
    /// Passes the normalized position, at most once a frame, when the content has moved or changed its size.
    Event<Vec2>& ValueChanged() { return mOnValueChanged; }

    /// Of the content, in units a second.
    Vec2 Velocity() const { return mVelocity; }
    void SetVelocity(Vec2 velocity) { mVelocity = velocity; }
    bool IsDragging() const { return mDragPointer.has_value(); }

    void OnPrepareDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    /// Every drag, fling and spring moves the content through this.
    virtual void SetContentPosition(Vec2 anchoredPosition);

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    /// In the viewport's units, grown to at least the viewport's size.
    Rect ContentBounds() const;
    /// How far the content, were it moved by `shift`, would have to go back to cover the viewport.
    Vec2 WayBack(Vec2 shift = Vec2(0)) const;
    void Coast(float seconds);
    void ReportChange();
    void UpdateScrollbar(Axis axis);
    void OnHorizontalScrollbar(float position);
    void OnVerticalScrollbar(float position);

    Ref<Transform> mContent;
    Ref<Transform> mViewport;
    bool mHorizontal = false;
    bool mVertical = true;
    ScrollMovement mMovement = ScrollMovement::Elastic;
    float mElasticity = 0.1F;
    bool mInertia = true;
    float mDecelerationRate = 0.135F;
    float mWheelStep = 90;
    Ref<Scrollbar> mHorizontalScrollbar;
    Ref<Scrollbar> mVerticalScrollbar;
    bool mAutoHideScrollbars = false;
    Event<Vec2> mOnValueChanged;

    Vec2 mVelocity{0};
    std::optional<int> mDragPointer;
    Vec2 mDragStart{0};
    Vec2 mContentAtDragStart{0};
    Vec2 mLastPosition{0};
    Rect mLastBounds;
    Rect mLastView;
};

}  // namespace engine
