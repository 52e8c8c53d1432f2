#pragma once

#include "engine/scene/Transform.h"

namespace engine {

/// The first enabled T on the transform's object, or null. Unlike GetComponent it allocates nothing.
template <typename T>
T* EnabledComponent(const Transform& transform) {
    for (Component* component : transform.Owner()->Components()) {
        if (T* found = component->IsEnabled() ? dynamic_cast<T*>(component) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
