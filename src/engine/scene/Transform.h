#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// An object's place in the tree and in space; y points up.
///
/// Every transform has a rectangle, held by two anchors given as fractions of the parent's rectangle.
/// Its size is the anchors' span plus the size delta. Its pivot, a fraction of its own rectangle, is
/// the local origin, and lies at the anchored position from the matching point between the anchors.
class Transform final : public Component {
public:
    static void Describe(Type<Transform>& type);

    Ref<Transform> Parent() const { return mParent; }
    Ref<Transform> Root();
    /// Moves the object to the end of `parent`'s children, or to the scene's roots. It keeps its place
    /// in the world, or else its local values. A parent inside the subtree throws std::logic_error.
    void SetParent(const Ref<Transform>& parent, bool keepWorldPlacement = true);
    /// True also for the transform itself.
    bool IsWithin(const Transform& ancestor) const;

    /// Valid until the children change; ChildList is a copy that is safe to change them under.
    std::span<Transform* const> Children() const { return mChildren; }
    std::vector<Ref<Transform>> ChildList() const { return {mChildren.begin(), mChildren.end()}; }
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    /// Throws std::out_of_range.
    Ref<Transform> Child(int index) const { return mChildren.at(index); }
    /// Follows a path of names, where ".." is the parent. Empty when it leads nowhere.
    Ref<Transform> Find(std::string_view path);

    int SiblingIndex() const;
    /// An index out of range means the nearer end.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    /// Euler angles in degrees, applied about z, then x, then y. Positive z turns anticlockwise.
    Vec3 LocalRotation() const { return mRotation; }
    void SetLocalRotation(Vec3 degrees);
    Vec3 LocalScale() const { return mScale; }
    void SetLocalScale(Vec3 scale);

    Vec3 WorldPosition() const { return LocalToWorld()[3]; }
    void SetWorldPosition(Vec3 position);
    /// Each angle from 0 up to 360.
    Vec3 WorldRotation() const;
    void SetWorldRotation(Vec3 degrees);
    /// The product of the scales up to the root.
    Vec3 WorldScale() const;

    const Mat4& LocalToWorld() const;
    Vec3 ToWorld(Vec3 localPoint) const { return LocalToWorld() * Vec4(localPoint, 1); }
    /// Zero when the object is scaled to nothing.
    Vec3 ToLocal(Vec3 worldPoint) const;

    Vec2 AnchorMin() const { return mAnchorMin; }
    Vec2 AnchorMax() const { return mAnchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return mPivot; }
    void SetPivot(Vec2 pivot);
    Vec2 AnchoredPosition() const { return mPosition; }
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    /// From the lower anchor to the rectangle's lower corner, and from the upper anchor to the upper.
    Vec2 OffsetMin() const { return AnchoredPosition() - mSizeDelta * mPivot; }
    Vec2 OffsetMax() const { return OffsetMin() + mSizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);

    Vec2 Size() const { return mSize; }
    /// Gives the rectangle this size whatever its anchors are.
    void SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }
    /// The rectangle around the pivot.
    Rect LocalRect() const { return {-mSize.x * mPivot.x, -mSize.y * mPivot.y, mSize.x, mSize.y}; }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    /// The upright rectangle around the world corners.
    Rect WorldBounds() const;

    /// Takes over another transform's anchors, pivot, size delta, position, rotation and scale.
    void CopyPlacement(const Transform& other);

private:
    friend class Scene;
    friend class SceneObject;

    Vec2 AnchorSpan() const;
    /// The point in the parent's space from which the anchored position counts.
    Vec2 AnchorPoint() const;
    std::vector<Transform*>& Siblings() const;
    void Unlink();

    void Moved();
    void InvalidateWorld();
    void Reshaped(bool pivotChanged = false);
    void UpdateSize(bool pivotChanged, std::vector<Ref<Transform>>& changed);
    void Notify(void (Component::*hook)());
    void NotifyParentChanged();

    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;

    Vec2 mAnchorMin{0.5F};
    Vec2 mAnchorMax{0.5F};
    Vec2 mPivot{0.5F};
    Vec2 mSizeDelta{0};
    /// The anchored position, and the local z.
    Vec3 mPosition{0};
    Vec3 mRotation{0};
    Vec3 mScale{1};

    Vec2 mSize{0};
    mutable Mat4 mLocalToWorld{1};
    mutable bool mWorldIsStale = true;
};

}  // namespace engine
