/*
 * Runs the clock of a single animation track and turns its time into a scale, angle, position or
 * colour. UpdateTime advances mTime according to the entry's mode, and GetValue blends the two
 * keys around a time through Sample. ColorData is handed the time by its caller, while AnimData
 * reads its own clock.
 */
#include "ui/anim/AnimData.h"

#include <algorithm>

#include "ui/anim/UiAnimBase.h"

namespace QuivaneGames::UI {
namespace {

// With three keys, a duration of 2 and a time of 1.5, place is 1.5, span is 1 and the curve is
// evaluated at 0.5 between the second and third key.
template <class Key>
Key Sample(const BaseAnimData& track, const std::vector<Key>& keys, float time) {
    if (keys.size() < 2) {
        // An empty key list makes at() throw std::out_of_range.
        return keys.at(0);
    }
    const auto spans = static_cast<float>(keys.size() - 1);
    // A track without duration counts as finished and shows its last pair at the end of the curve.
    const float place = track._Duration > 0 ? time / track._Duration * spans : spans;
    // The upper limit keeps span + 1 inside the list when time reaches the duration.
    const auto span = static_cast<std::size_t>(std::clamp(place, 0.0F, spans - 1));
    const float weight = track._Curve.Evaluate(place - static_cast<float>(span));
    return engine::LerpUnclamped(keys[span], keys[span + 1], weight);
}

}  // namespace

void BaseAnimData::Describe(engine::Type<BaseAnimData>& type) {
    type.Field("_Duration", &BaseAnimData::_Duration)
        .Field("_Delay", &BaseAnimData::_Delay)
        .Field("_Curve", &BaseAnimData::_Curve);
}

void BaseAnimData::Reset() {
    mDelay = _Delay;
    mTime = 0;
}

void BaseAnimData::UpdateTime(float step, Mode mode, UiAnimBase& entry) {
    switch (mode) {
        case Mode::STOP:
            break;
        case Mode::FORWARD_ONESHOT:
            mTime += step;
            break;
        case Mode::REVERSE_ONESHOT:
            // The forward run in a mirror: the track's delay now comes after it.
            mTime = std::max(std::min(entry.mTime - _Delay, _Duration), 0.0F);
            break;
        case Mode::REVERSE_INFINITE:
            // The wrap drops the overshoot: at 0.1 with a step of 0.2 the clock goes to the full
            // duration.
            mTime = mTime - step > 0 ? mTime - step : _Duration;
            break;
        case Mode::FORWARD_INFINITE:
        case Mode::PINGPONG:
            mTime += step;
            if (entry._TimeMultiplier > 0 && mTime >= _Duration) {
                if (mode == Mode::PINGPONG) {
                    entry.Turn(-1);
                } else {
                    // Also reloads the track's delay, so the delay is set again for every loop.
                    Reset();
                }
                entry.UpdateLoopCount();
            } else if (entry._TimeMultiplier < 0 && mTime <= 0) {
                entry.Turn(1);
                entry.UpdateLoopCount();
            }
            break;
    }
}

void AnimData::Describe(engine::Type<AnimData>& type) {
    type.Extends<BaseAnimData>().Field("_Keys", &AnimData::_Keys);
}

engine::Vec3 AnimData::GetValue() const {
    return Sample(*this, _Keys, mTime);
}

AnimData AnimData::Clone() const {
    return {{._Duration = _Duration, ._Curve = _Curve}, _Keys};
}

void PositionAnimData::Describe(engine::Type<PositionAnimData>& type) {
    type.Extends<AnimData>()
        .Field("_UsePositionAsOffset", &PositionAnimData::_UsePositionAsOffset)
        .Field("_StartFromCurrentPos", &PositionAnimData::_StartFromCurrentPos)
        .Field("_UseWorldPosition", &PositionAnimData::_UseWorldPosition);
}

PositionAnimData PositionAnimData::Clone() const {
    return {AnimData::Clone(), _UsePositionAsOffset};
}

void ColorData::Describe(engine::Type<ColorData>& type) {
    type.Extends<BaseAnimData>().Field("_Keys", &ColorData::_Keys);
}

engine::Color ColorData::GetValue(float time) const {
    return Sample(*this, _Keys, time);
}

}  // namespace QuivaneGames::UI
