/*
 * Sizes or anchors objects by three rules: the content's measured size, a fixed aspect ratio, or
 * the screen's safe area. The setters only store a value and call Invalidate; the transform is
 * changed in Arrange. The content rule works on the given axis, while the other two ignore it and
 * do their whole job on each call.
 */
#include "engine/canvas/layout/Fitters.h"

#include "engine/canvas/Screen.h"

namespace engine {

namespace {

void Resize(Transform& transform, Axis axis, float size) {
    Vec2 both = transform.Size();
    // The exchange puts in the new size and gives back the old one, so an unchanged size never
    // reaches SetSize.
    if (std::exchange(both[axis], size) != size) {
        transform.SetSize(both);
    }
}

/// The safe area's corners as shares of the screen.
Vec4 SafeShares() {
    // On a 1000 by 2000 screen, a safe area from (0, 100) to (1000, 1900) gives 0, 0.05, 1, 0.95.
    return {Screen::SafeArea().Min() / Screen::Size(), Screen::SafeArea().Max() / Screen::Size()};
}

}  // namespace

void ContentFitter::Describe(Type<ContentFitter>& type) {
    type.Extends<Component>()
        .Field("horizontal", &ContentFitter::mHorizontal)
        .Field("vertical", &ContentFitter::mVertical);
}

void ContentFitter::SetFit(Axis axis, FitMode mode) {
    (axis == kHorizontal ? mHorizontal : mVertical) = mode;
    Invalidate();
}

std::optional<float> ContentFitter::FittedSize(Axis axis) const {
    const FitMode mode = axis == kHorizontal ? mHorizontal : mVertical;
    if (mode == FitMode::Unconstrained) {
        return std::nullopt;
    }
    const LayoutSize size = Layout::Measure(*GetTransform(), axis);
    return mode == FitMode::Min ? size.min : size.preferred;
}

void ContentFitter::Arrange(Axis axis) {
    if (const auto size = FittedSize(axis)) {
        Resize(*GetTransform(), axis, *size);
    }
}

void AspectFitter::Describe(Type<AspectFitter>& type) {
    type.Extends<Component>().Field("mode", &AspectFitter::mMode).Field("ratio", &AspectFitter::mRatio);
}

void AspectFitter::SetMode(AspectMode mode) {
    mMode = mode;
    Invalidate();
}

void AspectFitter::SetRatio(float ratio) {
    mRatio = ratio;
    Invalidate();
}

void AspectFitter::Arrange(Axis /*axis*/) {
    Transform& transform = *GetTransform();
    // Also guards the divisions by the ratio below.
    if (mRatio <= 0) {
        return;
    }
    if (mMode == AspectMode::WidthControlsHeight) {
        Resize(transform, kVertical, transform.Size().x / mRatio);
    } else if (mMode == AspectMode::HeightControlsWidth) {
        Resize(transform, kHorizontal, transform.Size().y * mRatio);
    } else if (transform.Parent()) {
        // The height at which the width matches the parent's, and the parent's own height. For a
        // 400 by 300 parent and a ratio of 2 these are 200 and 300: fitting gives 400 by 200,
        // covering 600 by 300.
        const Vec2 heights = transform.Parent()->Size() / Vec2(mRatio, 1);
        const float height = mMode == AspectMode::FitInParent ? std::min(heights.x, heights.y)
                                                              : std::max(heights.x, heights.y);
        transform.SetSize({height * mRatio, height});
    }
}

void SafeAreaFitter::Describe(Type<SafeAreaFitter>& type) {
    type.Extends<Component>();
}

void SafeAreaFitter::Arrange(Axis /*axis*/) {
    const Vec4 shares = SafeShares();
    GetTransform()->SetAnchors({shares.x, shares.y}, {shares.z, shares.w});
}

std::size_t SafeAreaFitter::Fingerprint() const {
    // Hashes the very values that Arrange uses, so the same shares always give the same
    // fingerprint.
    const auto bytes = std::bit_cast<std::array<char, sizeof(Vec4)>>(SafeShares());
    return std::hash<std::string_view>()({bytes.data(), bytes.size()});
}

}  // namespace engine
