#pragma once

namespace engine {

/// Heads the device log, so that a report can be matched with the engine it came from.
inline constexpr const char* kVersion = "1.0.0";

}  // namespace engine
