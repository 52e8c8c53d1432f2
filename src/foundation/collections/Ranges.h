#pragma once

#include <string>

#include "engine/core/Type.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// A minimum and a maximum, both included.
struct FloatRange {
    static void Describe(engine::Type<FloatRange>& type);

    float GetRandomValue() const;
    bool IsInRange(float value) const { return value >= _Min && value <= _Max; }
    std::string ToString() const;

    float _Min = 0;
    float _Max = 0;
};

/// A minimum and a maximum. The range test includes the maximum; the random pick does not.
struct IntRange {
    static void Describe(engine::Type<IntRange>& type);

    int GetRandomValue() const;
    bool IsInRange(float value) const {
        return value >= static_cast<float>(_Min) && value <= static_cast<float>(_Max);
    }
    std::string ToString() const;

    int _Min = 0;
    int _Max = 0;
};

}  // namespace QuivaneGames
