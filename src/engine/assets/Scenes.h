#pragma once

#include <string>

#include "engine/core/Callback.h"

/// Replaces the scene with one from the built-in resources or from an open bundle. When the new scene is
/// missing or its data is wrong, an error is logged and the old one stays.
namespace engine::Scenes {

/// At once; call it between frames.
bool Open(const std::string& name);

/// At the start of the next frame.
void Load(const std::string& name, Callback<> onFailed = {});

}  // namespace engine::Scenes
