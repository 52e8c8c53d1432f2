/*
 * Compares where and when the left button goes down and comes up, and dispatches a direction if
 * the move was quick, long enough and along an allowed axis. OnCreate prepares the signal and the
 * squared threshold that OnUpdate relies on. OnUpdate measures the move and leaves the choice of
 * direction to DirectionOf.
 */
#include "app/device/SwipeHandler.h"

#include "engine/canvas/Screen.h"
#include "engine/canvas/input/Input.h"
#include "engine/core/Time.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames {

using engine::Input;
using engine::Vec2;

void SwipeHandler::Describe(engine::Type<SwipeHandler>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_AllowedDirection", &SwipeHandler::_AllowedDirection)
        .Field("_MaxSwipeTime", &SwipeHandler::_MaxSwipeTime)
        .Field("_MinSwipeDistance", &SwipeHandler::_MinSwipeDistance);
}

void SwipeHandler::OnCreate() {
    InjectBindings::Inject(this);
    // Squared once so that OnUpdate can compare without a square root: 0.17 becomes 0.0289.
    mMinDistanceSqr = _MinSwipeDistance * _MinSwipeDistance;
    if (_AllowedDirection == Axis::None) {
        SetEnabled(false);
        QzDebug::LogError("SwipeHandler:: _AllowedDirection must not be 'None'. Please change it's value");
    }
}

void SwipeHandler::OnUpdate() {
    // Each axis is divided by its own screen length, so on a 1000 by 2000 screen 200 pixels across
    // and 400 up both count as 0.2.
    const Vec2 position = Input::PointerPosition() / engine::Screen::Size();
    if (Input::WasButtonPressed(engine::MouseButton::Left)) {
        mStartPos = position;
        mStartTime = engine::Time::Seconds();
    } else if (Input::WasButtonReleased(engine::MouseButton::Left) && mSigOnSwipe) {
        const Vec2 movement = position - mStartPos;
        const bool isQuick = static_cast<float>(engine::Time::Seconds() - mStartTime) <= _MaxSwipeTime;
        const SwipeDirection direction = DirectionOf(movement);
        // For a tap without movement DirectionOf answers Down, so it is the distance test, with a
        // minimum above 0, that rejects it.
        if (isQuick && glm::dot(movement, movement) >= mMinDistanceSqr && direction != SwipeDirection::None) {
            mSigOnSwipe->Dispatch(direction);
        }
    }
}

SwipeDirection SwipeHandler::DirectionOf(Vec2 movement) const {
    const Axis axis = std::abs(movement.x) > std::abs(movement.y) ? Axis::Horizontal : Axis::Vertical;
    // A swipe mainly along the other axis is dropped, not bent to the allowed one.
    if (_AllowedDirection != Axis::Both && _AllowedDirection != axis) {
        return SwipeDirection::None;
    }
    if (axis == Axis::Horizontal) {
        return movement.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    }
    return movement.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

}  // namespace QuivaneGames
