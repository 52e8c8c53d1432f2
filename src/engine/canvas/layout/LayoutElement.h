#pragma once

#include "engine/canvas/layout/Layout.h"

namespace engine {

/// Overrides the room its object asks for, or takes it out of its parent's layout. Scene data: ignoreLayout,
/// minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight.
class LayoutElement : public Component, public LayoutSource {
public:
    static void Describe(Type<LayoutElement>& type);

    bool IgnoresLayout() const { return mIgnoreLayout; }
    void SetIgnoreLayout(bool ignore);

    /// A negative value withdraws the override.
    void SetMin(Axis axis, float size);
    void SetPreferred(Axis axis, float size);
    void SetFlexible(Axis axis, float weight);

    LayoutSize Measure(Axis axis) override;
    int LayoutPriority() const override { return 1; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename T>
    void Change(T& field, T value);

    bool mIgnoreLayout = false;
    float mMinWidth = -1;
    float mMinHeight = -1;
    float mPreferredWidth = -1;
    float mPreferredHeight = -1;
    float mFlexibleWidth = -1;
    float mFlexibleHeight = -1;
};

}  // namespace engine
