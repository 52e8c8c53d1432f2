#pragma once

#include "engine/canvas/input/PointerEvent.h"
#include "engine/scene/Transform.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// The direction in which a drawer opens.
enum class SlideDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

/// A drawer that is shut where scene data puts it. A button or the end of any drag slides it the other way.
class UiSlidingController : public engine::Component,
                            public engine::DragHandler,
                            public engine::PointerEnterHandler {
public:
    static void Describe(engine::Type<UiSlidingController>& type);

    /// Ignored during a slide or a drag.
    void OnArrowButtonClicked();
    void MoveContainer();

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& /*event*/) override {}

    /// Seconds for the whole way.
    float mTimeToLerp = 1;
    SlideDirection mSlideDirection = SlideDirection::LeftToRight;
    engine::Ref<engine::Transform> mSlidingUi;
    /// The length of the way.
    float mMovePanelDelta = 400;
    bool mCanUseDrag = true;
    /// An arrow that is turned to show the state.
    engine::Ref<engine::Transform> mButtonToRotate;

    /// The first of each pair is raised when the slide starts, the second when it ends.
    engine::Event<> OnOpenEvent;
    engine::Event<> OnOpenedEvent;
    engine::Event<> OnCloseEvent;
    engine::Event<> OnClosedEvent;

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    bool AcceptsDrag() const { return mCanUseDrag && !mIsMoving; }
    engine::Vec2 PointerInParent(const engine::PointerEvent& event) const;
    engine::Routine Slide();
    void FinishSlide();
    void TurnArrow();

    bool mIsOpen = false;
    bool mIsMoving = false;
    bool mEnteredInDragState = false;
    engine::Vec2 mStartPos{0};
    engine::Vec2 mEndPos{0};
    engine::Vec2 mPreviousPos{0};
    engine::RoutineHandle mSlide;
};

}  // namespace QuivaneGames::UI
