#pragma once

#include "engine/canvas/layout/Layout.h"

namespace engine {

enum class FitMode { Unconstrained, Min, Preferred };

/// Gives its object the size that its text, image or layout group asks for. Scene data: horizontal, vertical.
class ContentFitter : public LayoutController {
public:
    static void Describe(Type<ContentFitter>& type);

    void SetFit(Axis axis, FitMode mode);
    /// Nothing along an axis that it leaves alone.
    std::optional<float> FittedSize(Axis axis) const;
    void Arrange(Axis axis) override;

private:
    FitMode mHorizontal = FitMode::Unconstrained;
    FitMode mVertical = FitMode::Unconstrained;
};

enum class AspectMode { WidthControlsHeight, HeightControlsWidth, FitInParent, CoverParent };

/// Keeps its object's width at `ratio` times its height. Scene data: mode, ratio.
class AspectFitter : public LayoutController {
public:
    static void Describe(Type<AspectFitter>& type);

    void SetMode(AspectMode mode);
    void SetRatio(float ratio);
    void Arrange(Axis axis) override;

private:
    AspectMode mMode = AspectMode::FitInParent;
    float mRatio = 1;
};

/// Anchors its object, whose parent fills the screen, to the screen's safe area.
class SafeAreaFitter : public LayoutController {
public:
    static void Describe(Type<SafeAreaFitter>& type);

    void Arrange(Axis axis) override;

protected:
    std::size_t Fingerprint() const override;
};

}  // namespace engine
