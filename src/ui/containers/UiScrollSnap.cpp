/*
 * Eases a scroll view's content towards the child in focus. Init records the children, their size
 * and the spacing, and the other methods work from that record. FocusChild turns an index into
 * mDestinationPos, and OnUpdate moves the content there unless a drag is on. The focus comes from
 * FocusNearestChild after the user has scrolled, or from the AutoScroll routine, whose wait starts
 * over each time the user's scrolling sets the focus.
 */
#include "ui/containers/UiScrollSnap.h"

#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/core/Time.h"

namespace QuivaneGames::UI {

using engine::Vec2;

void UiScrollSnap::Describe(engine::Type<UiScrollSnap>& type) {
    type.Extends<Component>()
        .Field("_SnapSpeed", &UiScrollSnap::_SnapSpeed)
        .Field("_AutoScroll", &UiScrollSnap::_AutoScroll)
        .Field("_AutoScrollInterval", &UiScrollSnap::_AutoScrollInterval)
        .Method("Init", &UiScrollSnap::Init);
}

void UiScrollSnap::Init() {
    mScrollRect = GetComponent<engine::ScrollView>();
    mContent = mScrollRect->Content();
    mChildren = mContent->ChildList();
    const auto layout = mContent->GetComponent<engine::LinearLayout>();
    mIsInitialized = mChildren.size() >= 2 && layout;
    SetEnabled(mIsInitialized);
    if (!mIsInitialized) {
        // A routine from an earlier Init would go on with the new child list, and with no children
        // its modulo would divide by zero.
        mAutoScrollRoutine.Stop();
        return;
    }
    mScrollDirection =
        layout->MainAxis() == engine::kHorizontal ? ScrollDirection::Horizontal : ScrollDirection::Vertical;
    // The first child stands for all of them, so children of other sizes would come to rest off
    // centre. ScrollAxis depends on the direction set just above.
    mDimentionAlongRespectiveAxis = mChildren.front()->Size()[ScrollAxis()];
    mSpacing = layout->Spacing();
    FocusChild(0);
    RestartAutoScroll();
}

void UiScrollSnap::OnBeginDrag(const engine::PointerEvent& /*event*/) {
    mIsDragging = true;
}

void UiScrollSnap::OnEndDrag(const engine::PointerEvent& /*event*/) {
    mIsDragging = false;
    // A finger that rested before it lifted leaves no speed for the update to notice.
    if (mIsInitialized) {
        FocusNearestChild();
    }
}

void UiScrollSnap::OnEnable() {
    // A drag cut off by disabling may never report its end, and the flag left set would keep
    // OnUpdate idle.
    mIsDragging = false;
    if (mChildren.size() > 2 && mContent && mScrollRect) {
        RestartAutoScroll();
    }
}

void UiScrollSnap::OnUpdate() {
    if (mIsDragging || !mIsInitialized) {
        return;
    }
    // While the content still coasts, the focus follows whichever child is nearest, so it settles
    // where the movement ends.
    if (mScrollRect->Velocity() != Vec2(0)) {
        FocusNearestChild();
    }
    // The way from the last child back to the first is jumped rather than scrolled.
    const Vec2 velocity = mScrollRect->Velocity();
    if (_AutoScroll && mIndexOfChildAtFocus == 0 && (velocity.x < 1e-8F || velocity.y < 1e-9F)) {
        mContent->SetAnchoredPosition(Vec2(0));
        mScrollRect->SetVelocity(Vec2(0));
    }
    Vec2 position(0);
    // Covers a share of the remaining way per frame: with a speed of 2 and a frame of 0.02 s that
    // is 4 %, so 100 units become 96. The movement therefore slows as it nears the goal. The other
    // axis is held at 0.
    position[ScrollAxis()] = engine::Lerp(mContent->AnchoredPosition()[ScrollAxis()], mDestinationPos,
                                          engine::Time::Delta() * _SnapSpeed);
    // Arriving ends the redrawing, which an endless approach would not.
    constexpr float kArrivalDistance = 0.1F;
    if (std::abs(position[ScrollAxis()] - mDestinationPos) < kArrivalDistance) {
        position[ScrollAxis()] = mDestinationPos;
    }
    mContent->SetAnchoredPosition(position);
}

engine::Axis UiScrollSnap::ScrollAxis() const {
    return mScrollDirection == ScrollDirection::Horizontal ? engine::kHorizontal : engine::kVertical;
}

void UiScrollSnap::FocusChild(int index) {
    mIndexOfChildAtFocus = index;
    const float distance = static_cast<float>(index) * (mDimentionAlongRespectiveAxis + mSpacing);
    // With children 300 long and a spacing of 20, index 2 lies 640 along. Content moves left to
    // reveal later columns but up to reveal later rows, hence the two signs.
    mDestinationPos = mScrollDirection == ScrollDirection::Horizontal ? -distance : distance;
}

void UiScrollSnap::FocusNearestChild() {
    const engine::Vec3 centrePoint = GetTransform()->WorldPosition();
    std::optional<int> nearest;
    float smallest = std::numeric_limits<float>::max();
    for (int index = 0; index < std::ssize(mChildren); ++index) {
        if (!mChildren[index]) {
            continue;
        }
        const float distance = std::abs((mChildren[index]->WorldPosition() - centrePoint)[ScrollAxis()]);
        // On a tie the later child wins. Children destroyed since Init are skipped, so nearest
        // stays empty only if none is left.
        if (distance <= smallest) {
            smallest = distance;
            nearest = index;
        }
    }
    if (!nearest) {
        engine::Log::Error("Something went wrong, nearest child index cannot be wrong");
        return;
    }
    FocusChild(*nearest);
    RestartAutoScroll();
}

void UiScrollSnap::RestartAutoScroll() {
    // Stopping first keeps two routines from advancing the focus side by side.
    mAutoScrollRoutine.Stop();
    if (_AutoScroll && Owner()->IsActive()) {
        mAutoScrollRoutine = StartRoutine(AutoScroll());
    }
}

engine::Routine UiScrollSnap::AutoScroll() {
    while (_AutoScroll) {
        co_await engine::WaitSeconds(static_cast<float>(_AutoScrollInterval));
        if (mIsDragging) {
            // The routine ends for good here; OnEndDrag starts a new one through
            // FocusNearestChild.
            co_return;
        }
        FocusChild((mIndexOfChildAtFocus + 1) % static_cast<int>(mChildren.size()));
        if (mIndexOfChildAtFocus == 0) {
            // Leftover speed would make the next OnUpdate focus the nearest child, which is still
            // the last one, and undo the wrap.
            mScrollRect->SetVelocity(Vec2(0));
        }
    }
}

}  // namespace QuivaneGames::UI
