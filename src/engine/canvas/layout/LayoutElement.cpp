/*
 * Holds size overrides for both axes, each -1 until set, and hands them to Layout::Measure as a
 * source of priority 1. A changed value asks for a new layout, and so does switching the component
 * on or off.
 */
#include "engine/canvas/layout/LayoutElement.h"

namespace engine {

void LayoutElement::Describe(Type<LayoutElement>& type) {
    type.Extends<Component>()
        .Field("ignoreLayout", &LayoutElement::mIgnoreLayout)
        .Field("minWidth", &LayoutElement::mMinWidth)
        .Field("minHeight", &LayoutElement::mMinHeight)
        .Field("preferredWidth", &LayoutElement::mPreferredWidth)
        .Field("preferredHeight", &LayoutElement::mPreferredHeight)
        .Field("flexibleWidth", &LayoutElement::mFlexibleWidth)
        .Field("flexibleHeight", &LayoutElement::mFlexibleHeight);
}

template <typename T>
void LayoutElement::Change(T& field, T value) {
    // `std::exchange` stores the new value and returns the old one, so setting 100 over 100 asks
    // for nothing. The request is needed because a group's fingerprint covers its children's
    // sizes, not these overrides.
    if (std::exchange(field, value) != value) {
        Layout::Invalidate(*GetTransform());
    }
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    Change(mIgnoreLayout, ignore);
}

void LayoutElement::SetMin(Axis axis, float size) {
    Change(axis == kHorizontal ? mMinWidth : mMinHeight, size);
}

void LayoutElement::SetPreferred(Axis axis, float size) {
    Change(axis == kHorizontal ? mPreferredWidth : mPreferredHeight, size);
}

void LayoutElement::SetFlexible(Axis axis, float weight) {
    Change(axis == kHorizontal ? mFlexibleWidth : mFlexibleHeight, weight);
}

LayoutSize LayoutElement::Measure(Axis axis) {
    return axis == kHorizontal ? LayoutSize{mMinWidth, mPreferredWidth, mFlexibleWidth}
                               : LayoutSize{mMinHeight, mPreferredHeight, mFlexibleHeight};
}

void LayoutElement::OnEnable() {
    Layout::Invalidate(*GetTransform());
}

void LayoutElement::OnDisable() {
    // Also reaches the parent's group, which has to take an ignored object back in.
    Layout::Invalidate(*GetTransform());
}

}  // namespace engine
