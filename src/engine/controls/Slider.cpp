/*
 * Keeps a number within its range and shows it as handle and fill; every change ends in
 * SetValueSilently, which limits before it draws.
 */
#include "engine/controls/Slider.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

void Slider::Describe(Type<Slider>& type) {
    type.Extends<TrackControl>()
        .Field("min", &Slider::mMin)
        .Field("max", &Slider::mMax)
        .Field("value", &Slider::mValue)
        .Field("wholeNumbers", &Slider::mWholeNumbers)
        .Field("fill", &Slider::mFill)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float value) {
    const float before = mValue;
    SetValueSilently(value);
    if (mValue != before) {
        ValueChanged().Invoke(float{mValue});
    }
}

void Slider::SetValueSilently(float value) {
    // Rounding comes before the limits: in 0 to 10, 10.6 becomes 11 and then 10. NaN ends up as
    // the minimum.
    mValue = std::fmin(std::fmax(mWholeNumbers ? std::round(value) : value, mMin), mMax);
    ShowHandle();
    Span(mFill, 0, Fraction());
}

void Slider::SetRange(float min, float max) {
    mMin = min;
    mMax = max;
    // Brings the old value into the new range, raising ValueChanged if it had to move.
    SetValue(mValue);
}

void Slider::OnEnable() {
    TrackControl::OnEnable();
    SetValueSilently(mValue);
}

}  // namespace engine
