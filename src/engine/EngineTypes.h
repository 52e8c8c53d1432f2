#pragma once

namespace engine {

/// Makes the engine's classes known to scene data by name.
void RegisterEngineTypes();

}  // namespace engine
