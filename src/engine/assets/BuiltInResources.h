#pragma once

#include "engine/core/Object.h"

#include <string_view>

namespace engine {

/// The assets and templates that are part of the application itself (assets/builtin).
namespace BuiltInResources {

/// Empty when there is nothing of that name. Asking again gives the same object while it lives.
Ref<Object> Load(std::string_view name);

/// Also empty when the asset is not a T. A template is a SceneObject.
template <typename T>
Ref<T> Load(std::string_view name) {
    return Ref<T>(dynamic_cast<T*>(Load(name).Get()));
}

}  // namespace BuiltInResources
}  // namespace engine
