#include "engine/canvas/input/Focus.h"

#include "engine/canvas/input/Handlers.h"

namespace engine {

namespace {

Ref<SceneObject>& Selection() {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static Ref<SceneObject>& selection = *new Ref<SceneObject>;
    return selection;
}

}  // namespace

Ref<SceneObject> Focus::Selected() {
    return Selection();
}

void Focus::Select(Ref<SceneObject> object) {
    if (object == Selection()) {
        return;
    }
    NotifyHandlers(std::exchange(Selection(), object), &FocusHandler::OnDeselect);
    if (object == Selection()) {
        NotifyHandlers(object, &FocusHandler::OnSelect);
    }
}

}  // namespace engine
