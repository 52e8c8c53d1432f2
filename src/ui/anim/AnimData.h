#pragma once

#include <vector>

#include "engine/core/Type.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

class UiAnimBase;

/// How the clocks of an animation entry run.
enum class Mode { STOP, FORWARD_ONESHOT, FORWARD_INFINITE, REVERSE_ONESHOT, REVERSE_INFINITE, PINGPONG };

/// The timing of one track. Its keys are spread evenly over the duration and each pair is blended by the
/// curve. A track needs two keys to move; a single key only gives the snap and reset pose.
struct BaseAnimData {
    static void Describe(engine::Type<BaseAnimData>& type);

    void Reset();
    /// Moves the clock by `step` seconds of track time and tells the entry of a wrap or a turn.
    void UpdateTime(float step, Mode mode, UiAnimBase& entry);

    float _Duration = 0;
    /// Counts after the entry's own delay.
    float _Delay = 0;
    engine::Curve _Curve = engine::Curve::Linear(0, 0, 1, 1);

    float mDelay = 0;
    float mTime = 0;
};

/// A track of scales, or of Euler angles in degrees.
struct AnimData : BaseAnimData {
    static void Describe(engine::Type<AnimData>& type);

    engine::Vec3 GetValue() const;
    /// Duration, keys and curve; not the delay.
    AnimData Clone() const;

    std::vector<engine::Vec3> _Keys;
};

struct PositionAnimData : AnimData {
    static void Describe(engine::Type<PositionAnimData>& type);

    PositionAnimData Clone() const;

    /// The keys count from where the object was when its player woke.
    bool _UsePositionAsOffset = true;
    /// Each play overwrites the first key so that the track starts where the object is.
    bool _StartFromCurrentPos = false;
    bool _UseWorldPosition = false;
};

/// A track for the colour of the object's graphic and the alpha of its canvas group.
struct ColorData : BaseAnimData {
    static void Describe(engine::Type<ColorData>& type);

    engine::Color GetValue(float time) const;

    std::vector<engine::Color> _Keys;
};

}  // namespace QuivaneGames::UI
