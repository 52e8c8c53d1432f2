/*
 * Holds a position and a handle size, both clamped to 0 to 1, and shows the handle anew whenever
 * either is set or the bar is enabled.
 */
#include "engine/controls/Scrollbar.h"

namespace engine {

void Scrollbar::Describe(Type<Scrollbar>& type) {
    type.Extends<TrackControl>().Field("value", &Scrollbar::mValue).Field("size", &Scrollbar::mSize);
}

void Scrollbar::SetValue(float value) {
    // Compared after clamping, so at 1 a further push to 1.4 raises nothing.
    if (Clamp01(value) != mValue) {
        SetValueSilently(value);
        ValueChanged().Invoke(Clamp01(value));
    }
}

void Scrollbar::SetValueSilently(float value) {
    mValue = Clamp01(value);
    ShowHandle();
}

void Scrollbar::SetSize(float size) {
    mSize = Clamp01(size);
    ShowHandle();
}

float Scrollbar::HandleShare() const {
    // Beside a very long list there is still something to take hold of.
    constexpr float kLeastShare = 0.06F;
    return std::max(mSize, kLeastShare);
}

void Scrollbar::OnEnable() {
    TrackControl::OnEnable();
    ShowHandle();
}

}  // namespace engine
