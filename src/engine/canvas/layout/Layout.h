#pragma once

#include "engine/scene/Transform.h"

namespace engine {

/// Also the index of that direction in a vector.
enum Axis { kHorizontal = 0, kVertical = 1 };

/// Where something sits in a larger box.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// The share of the spare room that goes to the left (x) and above (y): 0, 0.5 or 1.
Vec2 AlignmentShare(Alignment alignment);

/// Room kept free inside a rectangle's edges. Scene data: {"left", "top", "right", "bottom"}.
struct Padding {
    static void Describe(Type<Padding>& type);

    /// At the left or the top.
    float Before(Axis axis) const { return axis == kHorizontal ? left : top; }
    float Total(Axis axis) const { return axis == kHorizontal ? left + right : top + bottom; }

    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// The room something asks for along one axis. A negative value has no opinion.
struct LayoutSize {
    float min = -1;
    float preferred = -1;
    /// Its weight when room is left over.
    float flexible = -1;
};

/// A component that knows how much room its object needs. Widths are settled first, so a height may depend on
/// the rectangle's width. Call `Layout::Invalidate` when the answer changes.
class LayoutSource {
public:
    virtual LayoutSize Measure(Axis axis) = 0;
    /// Among an object's sources the highest priority with an opinion holds, and among equals the largest
    /// value.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~LayoutSource() = default;
};

/// A component that sizes its own object or places its children. It runs again by itself when its rectangle
/// or its children's order, sizes or active flags have changed.
class LayoutController : public Component {
public:
    virtual void Arrange(Axis axis) = 0;
    /// Those that size their own object run before those that place children.
    virtual bool PlacesChildren() const { return false; }

protected:
    /// Has the layout redone in this frame; for setters.
    void Invalidate();
    /// A digest of what `Arrange` depends on and nobody announces.
    virtual std::size_t Fingerprint() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Layout;

    bool mInvalid = true;
    std::size_t mFingerprint = 0;
};

/// Runs the layout controllers: once a frame, and only those whose input has changed.
class Layout {
public:
    /// What the object's enabled sources ask for together; no value is negative.
    static LayoutSize Measure(const Transform& transform, Axis axis);

    /// Says that the object needs a different room now.
    static void Invalidate(const Transform& transform);
    /// Lays out the object and all its active descendants at once.
    static void RebuildNow(Transform& transform);
    /// Lays out all that is pending.
    static void Update();

    /// How often a controller has run since the start.
    static std::uint64_t ArrangeCount();

private:
    static void Arrange(Transform& transform, Axis axis, bool wholeTree);
    static void Settle(Transform& transform, bool wholeTree);
    static void Rebuild(Transform& transform, bool wholeTree);
};

}  // namespace engine
