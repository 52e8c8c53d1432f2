#pragma once

#include <cstdint>

namespace engine {

/// The main thread's random numbers, for play and effects; not for secrets. Seeded from the system
/// unless Seed is called, after which the sequence is the same on every platform.
class Random {
public:
    static void Seed(std::uint64_t seed);

    /// From `min` up to but not including `max`; `min` when the range is empty.
    static int Range(int min, int max);
    /// Between `min` and `max`, both included.
    static float Range(float min, float max);
    /// Between 0 and 1, both included.
    static float Value();
};

}  // namespace engine
