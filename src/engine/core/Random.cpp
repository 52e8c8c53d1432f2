#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

// The standard fixes the generator's output but not that of its distributions, so none is used.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(std::random_device{}());
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Generator()() % count));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

float Random::Value() {
    constexpr std::uint64_t kLargest = (1U << 24U) - 1;
    return static_cast<float>(Generator()() & kLargest) / static_cast<float>(kLargest);
}

}  // namespace engine
