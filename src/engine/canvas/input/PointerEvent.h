#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;

/// What a finger, or the mouse standing in for one, is doing. Positions are screen points;
/// `Screen::ScreenToLocal` turns them into an object's units.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};
    /// The movement since the last event.
    Vec2 delta{0};
    Vec2 pressPosition{0};
    /// Notches of the wheel; positive y is away from the user.
    Vec2 scroll{0};
    /// 2 for the second of two quick presses on one object, and so on.
    int clickCount = 0;
    bool isDragging = false;

    /// The object whose graphic is under the pointer, and the one that was when it went down.
    Ref<SceneObject> hit;
    Ref<SceneObject> pressHit;
};

// A component takes pointer events by also deriving from the handlers below. An event goes to the nearest
// object, from the one that was hit upwards, that has an enabled handler for it.

class PointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

/// Hears the end of its object's press: the release, wherever it happens, or another object's drag taking
/// over.
class PointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

/// Hears a press and release on its object that no other object's drag took over.
class PointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

/// Enter and exit go to every object from the one that was hit upwards.
class PointerEnterHandler {
public:
    virtual void OnPointerEnter(const PointerEvent& event) = 0;

protected:
    ~PointerEnterHandler() = default;
};

class PointerExitHandler {
public:
    virtual void OnPointerExit(const PointerEvent& event) = 0;

protected:
    ~PointerExitHandler() = default;
};

/// Hears a press that moves further than the drag threshold.
class DragHandler {
public:
    /// The press that may become a drag.
    virtual void OnPrepareDrag(const PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
    /// False to have the drag begin with the first movement.
    virtual bool UsesDragThreshold() const { return true; }

protected:
    ~DragHandler() = default;
};

class ScrollHandler {
public:
    virtual void OnScroll(const PointerEvent& event) = 0;

protected:
    ~ScrollHandler() = default;
};

}  // namespace engine
