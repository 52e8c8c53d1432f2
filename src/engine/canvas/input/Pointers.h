#pragma once

#include "engine/canvas/input/Input.h"
#include "engine/canvas/input/PointerEvent.h"

namespace engine {

/// Turns what fingers and the mouse do into the events of the pointer handlers.
class Pointers {
public:
    /// The object of the topmost graphic that a pointer at the screen point would hit.
    static Ref<SceneObject> HitTest(Vec2 point);

    /// How many pixels a press must move to become a drag.
    static int DragThreshold();
    static void SetDragThreshold(int pixels);

private:
    friend class Input;

    static void Route(const report::Finger& finger);
    static void Route(const report::Hover& hover);
    static void Route(const report::Wheel& wheel, Vec2 position);
};

}  // namespace engine
