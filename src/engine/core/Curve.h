#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// A value over time: a cubic through its keys, level before the first and after the last.
///
/// In scene data it is a name that Named knows, or a list of keys, each
/// `[time, value]` (straight lines between such keys) or `[time, value, inSlope, outSlope]`.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;

        bool operator==(const Key&) const = default;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    /// The curves from (0, 0) to (1, 1) called "Linear", "EaseIn", "EaseOut", "EaseInOut", "BackIn" and
    /// "BackOut", and "Pulse", which rises to 1 halfway and returns to 0.
    static std::optional<Curve> Named(std::string_view name);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;
    void AddKey(const Key& key);
    /// In the order of their times.
    const std::vector<Key>& Keys() const { return mKeys; }
    bool IsEmpty() const { return mKeys.empty(); }

    bool operator==(const Curve&) const = default;

private:
    std::vector<Key> mKeys;
};

}  // namespace engine
