#pragma once

#include "engine/controls/TrackControl.h"

namespace engine {

/// Picks a number from a range. Scene data: min, max, value, wholeNumbers, fill (stretched up to the value).
class Slider : public TrackControl {
public:
    static void Describe(Type<Slider>& type);

    float Value() const { return mValue; }
    /// Keeps the value in the range, and raises ValueChanged when that is a change.
    void SetValue(float value);
    void SetValueSilently(float value);

    float Min() const { return mMin; }
    float Max() const { return mMax; }
    void SetRange(float min, float max);

protected:
    float Fraction() const override { return InverseLerp(mMin, mMax, mValue); }
    void MoveTo(float fraction) override { SetValue(Lerp(mMin, mMax, fraction)); }
    void OnEnable() override;

private:
    float mMin = 0;
    float mMax = 1;
    float mValue = 0;
    bool mWholeNumbers = false;
    Ref<Transform> mFill;
};

}  // namespace engine
