#pragma once

#include "engine/controls/TrackControl.h"

namespace engine {

/// Shows and sets which part of something larger is in view. Scene data: value, size (both from 0 to 1).
class Scrollbar : public TrackControl {
public:
    static void Describe(Type<Scrollbar>& type);

    float Value() const { return mValue; }
    /// Raises ValueChanged when that is a change.
    void SetValue(float value);
    void SetValueSilently(float value);

    /// The handle's share of the track.
    float Size() const { return mSize; }
    void SetSize(float size);

protected:
    float Fraction() const override { return mValue; }
    void MoveTo(float fraction) override { SetValue(fraction); }
    float HandleShare() const override;
    void OnEnable() override;

private:
    float mValue = 0;
    float mSize = 0.2F;
};

}  // namespace engine
