/*
 * Slides a panel between a shut and an open position, both fixed in OnStart. Clicks and finished
 * drags meet in MoveContainer, which starts the Slide routine unless one is under way. Slide flips
 * mIsOpen at its start, so from then on the flag names the goal and not the place of the panel.
 * FinishSlide puts the panel exactly at that goal, turns the arrow and clears the moving and drag
 * flags.
 */
#include "ui/containers/UiSlidingController.h"

#include "engine/canvas/Screen.h"
#include "engine/core/Time.h"

namespace QuivaneGames::UI {

using engine::Vec2;

namespace {

struct Heading {
    Vec2 opening;
    /// The arrow's angle while the drawer is open; when shut it is turned half round.
    float openDegrees;
};

const Heading& HeadingOf(SlideDirection direction) {
    // The entries follow the order of the SlideDirection enumerators, which serve as indices; the
    // two must change together. A value outside the enum makes at() throw.
    static constexpr std::array<Heading, 4> kHeadings{
        {{{1, 0}, 0}, {{-1, 0}, 180}, {{0, -1}, 90}, {{0, 1}, 270}}};
    return kHeadings.at(static_cast<std::size_t>(direction));
}

}  // namespace

void UiSlidingController::Describe(engine::Type<UiSlidingController>& type) {
    type.Extends<Component>()
        .Field("mTimeToLerp", &UiSlidingController::mTimeToLerp)
        .Field("mSlideDirection", &UiSlidingController::mSlideDirection)
        .Field("mSlidingUi", &UiSlidingController::mSlidingUi)
        .Field("mMovePanelDelta", &UiSlidingController::mMovePanelDelta)
        .Field("mCanUseDrag", &UiSlidingController::mCanUseDrag)
        .Field("mButtonToRotate", &UiSlidingController::mButtonToRotate)
        .Field("OnOpenEvent", &UiSlidingController::OnOpenEvent)
        .Field("OnOpenedEvent", &UiSlidingController::OnOpenedEvent)
        .Field("OnCloseEvent", &UiSlidingController::OnCloseEvent)
        .Field("OnClosedEvent", &UiSlidingController::OnClosedEvent)
        .Method("OnArrowButtonClicked", &UiSlidingController::OnArrowButtonClicked)
        .Method("MoveContainer", &UiSlidingController::MoveContainer);
}

void UiSlidingController::OnArrowButtonClicked() {
    // A drag that began on the button may also count as a click, which would start a slide in the
    // middle of the drag.
    if (!mEnteredInDragState) {
        MoveContainer();
    }
}

void UiSlidingController::MoveContainer() {
    if (!mIsMoving) {
        mSlide = StartRoutine(Slide());
    }
}

void UiSlidingController::OnBeginDrag(const engine::PointerEvent& event) {
    if (AcceptsDrag()) {
        mEnteredInDragState = true;
        mPreviousPos = PointerInParent(event);
    }
}

void UiSlidingController::OnDrag(const engine::PointerEvent& event) {
    if (AcceptsDrag() && mEnteredInDragState) {
        const Vec2 currentPos = PointerInParent(event);
        // Adds the pointer's movement since the last event, so the panel does not jump to the
        // pointer. The exchange hands out the old position and stores the new one.
        const Vec2 position =
            mSlidingUi->AnchoredPosition() + currentPos - std::exchange(mPreviousPos, currentPos);
        mSlidingUi->SetAnchoredPosition(
            glm::clamp(position, glm::min(mStartPos, mEndPos), glm::max(mStartPos, mEndPos)));
    }
}

void UiSlidingController::OnEndDrag(const engine::PointerEvent& event) {
    if (AcceptsDrag() && mEnteredInDragState) {
        OnDrag(event);
        // mEnteredInDragState is still set here, which tells Slide to begin where the drag left
        // the panel.
        MoveContainer();
    }
}

void UiSlidingController::OnStart() {
    mStartPos = mSlidingUi->AnchoredPosition();
    mEndPos = mStartPos + HeadingOf(mSlideDirection).opening * mMovePanelDelta;
    TurnArrow();
}

void UiSlidingController::OnEnable() {
    // Deactivating the object ends a slide or a drag without a word.
    if (mIsMoving && !mSlide) {
        // mIsOpen was flipped when the slide began, so this completes the slide and raises its
        // closing event late rather than not at all.
        FinishSlide();
    }
    mEnteredInDragState = false;
}

Vec2 UiSlidingController::PointerInParent(const engine::PointerEvent& event) const {
    return engine::Screen::ScreenToLocal(*mSlidingUi->Parent(), event.position);
}

engine::Routine UiSlidingController::Slide() {
    // Both ends must be read before mIsOpen is flipped below.
    const Vec2 from = mIsOpen ? mEndPos : mStartPos;
    const Vec2 to = mIsOpen ? mStartPos : mEndPos;
    // Set before the event, so a handler that calls MoveContainer is ignored.
    mIsMoving = true;
    mIsOpen = !mIsOpen;
    (mIsOpen ? OnOpenEvent : OnCloseEvent).Invoke();

    float elapsed = 0;
    if (mEnteredInDragState && from != to) {
        // Keeps the speed the same after a drag: 100 of 400 units already covered with a time of 1
        // s give 0.25, leaving 0.75 s. Equal ends are excluded above, as they would divide by
        // zero.
        elapsed = mTimeToLerp * glm::distance(from, mSlidingUi->AnchoredPosition()) / glm::distance(from, to);
    }
    while (elapsed < mTimeToLerp) {
        mSlidingUi->SetAnchoredPosition(engine::Lerp(from, to, elapsed / mTimeToLerp));
        elapsed += engine::Time::Delta();
        co_await engine::EndOfFrame();
    }
    FinishSlide();
}

void UiSlidingController::FinishSlide() {
    mSlidingUi->SetAnchoredPosition(mIsOpen ? mEndPos : mStartPos);
    TurnArrow();
    // Cleared before the event, so a handler can start the next slide at once.
    mIsMoving = false;
    mEnteredInDragState = false;
    (mIsOpen ? OnOpenedEvent : OnClosedEvent).Invoke();
}

void UiSlidingController::TurnArrow() {
    if (mButtonToRotate) {
        const float degrees = HeadingOf(mSlideDirection).openDegrees + (mIsOpen ? 0.0F : 180.0F);
        // For BottomToTop the shut angle is 270 + 180 = 450, which wraps to 90.
        mButtonToRotate->SetWorldRotation({0, 0, engine::Repeat(degrees, 360)});
    }
}

}  // namespace QuivaneGames::UI
