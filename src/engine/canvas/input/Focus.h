#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// A component that hears its object gain and lose the focus.
class FocusHandler {
public:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    ~FocusHandler() = default;
};

/// A press on its object or below it leaves the focus where it is, as an on-screen keyboard needs.
class FocusKeeper : public Component {};

/// The one selected object, which keys are meant for. A press outside it clears the selection; a control that
/// wants the focus selects itself when it is pressed.
class Focus {
public:
    static Ref<SceneObject> Selected();
    /// An empty reference clears the selection.
    static void Select(Ref<SceneObject> object);
};

}  // namespace engine
