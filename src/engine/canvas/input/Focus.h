#pragma once

#include "engine/core/Object.h"

namespace engine {

class SceneObject;

/// A component that hears its object gain and lose the focus.
class FocusHandler {
public:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    ~FocusHandler() = default;
};

/// The one selected object, which keys are meant for. A press outside it clears the selection; a control that
/// wants the focus selects itself when it is pressed.
class Focus {
public:
    static Ref<SceneObject> Selected();
    /// An empty reference clears the selection.
    static void Select(Ref<SceneObject> object);
};

}  // namespace engine
