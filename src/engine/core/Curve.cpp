/*
 * Evaluates cubic Hermite curves over keys that the constructor and AddKey keep sorted by time,
 * which the binary search in Evaluate relies on. Two keys make a straight line or an ease,
 * depending on their slopes.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

bool IsBefore(float time, const Curve::Key& key) {
    return time < key.time;
}

}  // namespace

Curve::Curve(std::vector<Key> keys) : mKeys(std::move(keys)) {
    // Stable, so keys that share a time keep their given order; such a pair makes a sudden step.
    std::stable_sort(mKeys.begin(), mKeys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // Keys at the same time would otherwise divide by zero.
    const float slope = endTime == startTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({{startTime, startValue, 0, 0}, {endTime, endValue, 0, 0}});
}

std::optional<Curve> Curve::Named(std::string_view name) {
    // Both keys are fixed, so the slopes alone shape the curve. Slopes 0 and 3 give t cubed, 0.125
    // halfway; an end slope of 4.7 dips below 0 first, to about -0.09 halfway.
    const auto unit = [](float startSlope, float endSlope) {
        return Curve({{0, 0, startSlope, startSlope}, {1, 1, endSlope, endSlope}});
    };
    static const std::map<std::string_view, Curve> curves{
        {"Linear", unit(1, 1)},
        {"EaseIn", unit(0, 3)},
        {"EaseOut", unit(3, 0)},
        {"EaseInOut", unit(0, 0)},
        {"BackIn", unit(0, 4.7F)},
        {"BackOut", unit(4.7F, 0)},
        {"Pulse", Curve({{0, 0, 0, 0}, {0.5F, 1, 0, 0}, {1, 0, 0, 0}})},
    };
    const auto found = curves.find(name);
    return found == curves.end() ? std::nullopt : std::optional(found->second);
}

float Curve::Evaluate(float time) const {
    if (mKeys.empty()) {
        return 0;
    }
    // Finds the first key strictly later than `time`. The key before it is at or before `time`, so
    // the span below is never zero, and at a shared time the last of the keys counts.
    const auto next = std::upper_bound(mKeys.begin(), mKeys.end(), time, IsBefore);
    if (next == mKeys.begin()) {
        return mKeys.front().value;
    }
    if (next == mKeys.end()) {
        return mKeys.back().value;
    }
    const Key& from = *std::prev(next);
    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    const float u = 1 - t;
    // Slopes are per unit of time, so they are scaled by the span to fit t, which runs from 0 to
    // 1.
    return u * u * ((1 + 2 * t) * from.value + t * span * from.outSlope) +
           t * t * ((1 + 2 * u) * next->value - u * span * next->inSlope);
}

void Curve::AddKey(const Key& key) {
    mKeys.insert(std::upper_bound(mKeys.begin(), mKeys.end(), key.time, IsBefore), key);
}

}  // namespace engine
