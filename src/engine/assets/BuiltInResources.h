#pragma once

#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class AssetBundle;

/// The assets and templates that are part of the application itself (assets/builtin).
namespace BuiltInResources {

inline constexpr std::string_view kBundleName = "builtin";

/// Opened on first use; empty when the content folder has no built-in resources.
Ref<AssetBundle> Bundle();

/// Empty when there is nothing of that name. Asking again gives the same object while it lives.
Ref<Object> Load(std::string_view name);

/// Also empty when the asset is not a T. A template is a SceneObject.
template <typename T>
Ref<T> Load(std::string_view name) {
    return Load(name).As<T>();
}

}  // namespace BuiltInResources
}  // namespace engine
