#pragma once

#include "engine/scene/Transform.h"

namespace engine {

/// Calls `method` on each running component of the object that is a Handler. Any of them may destroy the
/// object.
template <typename Handler, typename... Parameters, typename... Arguments>
void NotifyHandlers(const Ref<SceneObject>& object, void (Handler::*method)(Parameters...),
                    const Arguments&... arguments) {
    if (!object) {
        return;
    }
    for (const Ref<Handler>& handler : object->GetComponents<Handler>()) {
        if (handler && handler.template As<Component>()->IsRunning()) {
            Guarded([&] { (handler.Get()->*method)(arguments...); });
        }
    }
}

}  // namespace engine
