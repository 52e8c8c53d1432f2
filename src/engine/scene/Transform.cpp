/*
 * Keeps the links of the tree, works out placement from anchors, and tells components what
 * changed. Two results are cached: mSize, which UpdateSize renews at once down the subtree, and
 * the world matrix, which is only marked stale and is rebuilt by LocalToWorld when next read. A
 * changed position, rotation or scale goes through Moved; changed anchors, pivot or size delta go
 * through Reshaped, which includes Moved. Hooks run after the links and sizes are settled, and
 * since they may alter or destroy the tree, the code that follows them tests its Refs again.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtx/euler_angles.hpp>
#include <limits>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

Mat4 RotationMatrix(Vec3 degrees) {
    if (degrees == Vec3(0)) {
        return Mat4(1);
    }
    const Vec3 radians = glm::radians(degrees);
    return glm::eulerAngleYXZ(radians.y, radians.x, radians.z);
}

// Undoes RotationMatrix, so both must keep the same YXZ order. Angles come out from 0 up to 360:
// -90 becomes 270.
Vec3 EulerAngles(const Mat4& rotation) {
    Vec3 radians;
    glm::extractEulerAngleYXZ(rotation, radians.y, radians.x, radians.z);
    Vec3 degrees = glm::degrees(radians);
    for (int axis = 0; axis < 3; ++axis) {
        // Rounding must not turn 0 into 359.99.
        degrees[axis] = std::abs(degrees[axis]) < 1e-4F ? 0 : Repeat(degrees[axis], 360);
    }
    return degrees;
}

// Leaves scale out, so the result is a pure rotation whose transpose is its inverse;
// SetWorldRotation relies on that. A null node gives the identity and ends the recursion.
Mat4 WorldRotationMatrix(const Transform* node) {
    return node ? WorldRotationMatrix(node->Parent().Get()) * RotationMatrix(node->LocalRotation()) : Mat4(1);
}

}  // namespace

void Transform::Describe(Type<Transform>& type) {
    type.Extends<Component>();
}

Ref<Transform> Transform::Root() {
    return mParent ? mParent->Root() : Ref(this);
}

bool Transform::IsWithin(const Transform& ancestor) const {
    return this == &ancestor || (mParent && mParent->IsWithin(ancestor));
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorldPlacement) {
    if (parent && parent->IsWithin(*this)) {
        throw std::logic_error(Owner()->Path() + " cannot be moved inside itself");
    }
    if (parent && parent->Owner()->IsDying()) {
        throw std::logic_error(parent->Owner()->Path() + " is being destroyed and takes no children");
    }
    if (parent.Get() == mParent || Owner()->IsDying()) {
        return;
    }
    // The world values depend on the chain of parents, so they are read before any link changes.
    const Vec3 position = WorldPosition();
    const Vec3 rotation = keepWorldPlacement ? WorldRotation() : Vec3();
    const Vec3 scale = WorldScale();
    const Vec2 size = mSize;
    const Ref<SceneObject> owner = Owner();
    const Ref<Transform> oldParent = mParent;
    const Ref<SceneObject> oldRoot = Root()->Owner();

    std::erase(Siblings(), this);
    mParent = parent.Get();
    // Has to happen between the two calls of Siblings(): the first needs the old parent and flag,
    // the second the new ones. A child taken out of a template thus lands in the list of roots
    // outside the scene.
    owner->mInScene = oldRoot->mInScene;
    owner->mKeptAcrossScenes = oldRoot->mKeptAcrossScenes;
    Siblings().push_back(this);

    if (keepWorldPlacement) {
        const Vec3 parentScale = parent ? parent->WorldScale() : Vec3(1);
        // A world scale of 6 under a parent of 2 becomes a local 3. On an axis where the parent's
        // scale is 0 the quotient is useless, and mix keeps the old local value.
        mScale = glm::mix(scale / parentScale, mScale, glm::equal(parentScale, Vec3(0)));
        // A width of 600 stretched across a parent 800 wide needs a size delta of -200.
        mSizeDelta = size - AnchorSpan();
        SetWorldRotation(rotation);
        SetWorldPosition(position);
    }
    Reshaped();
    // The hooks run by Reshaped may have destroyed the object.
    if (owner) {
        owner->RefreshActive();
        NotifyParentChanged();
    }
    for (const Ref<Transform>& node : {oldParent, parent}) {
        if (node) {
            node->Notify(&Component::OnChildrenChanged);
        }
    }
}

// Takes one step and leaves the rest to the next node. An empty step stays where it is, so "A//B"
// equals "A/B". When several children share a name, each is tried in turn until the rest of the
// path succeeds below one.
Ref<Transform> Transform::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const auto rest = [&](Transform* node) {
        return !node || slash == std::string_view::npos ? Ref(node) : node->Find(path.substr(slash + 1));
    };
    if (step == "." || step.empty()) {
        return rest(this);
    }
    if (step == "..") {
        return rest(mParent);
    }
    for (Transform* child : mChildren) {
        if (Ref<Transform> found = child->Name() == step ? rest(child) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

std::vector<Transform*>& Transform::Siblings() const {
    return mParent ? mParent->mChildren : Scene::RootList(Owner()->mInScene);
}

int Transform::SiblingIndex() const {
    const std::vector<Transform*>& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (Owner()->IsDying()) {
        return;  // it may have left its siblings already, and must not return to them
    }
    std::vector<Transform*>& siblings = Siblings();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == SiblingIndex()) {
        return;
    }
    // The index counts in the list without this entry, so erasing comes first: in A, B, C, moving
    // A to 2 gives B, C, A.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + index, this);
    Moved();
    if (mParent) {
        mParent->Notify(&Component::OnChildrenChanged);
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

void Transform::Unlink() {
    std::erase(Siblings(), this);
    // Children that are left are in the middle of their own destruction.
    for (Transform* child : std::exchange(mChildren, {})) {
        child->mParent = nullptr;
    }
    // Siblings() above still needed the parent. The link is cut before the hooks run, so they find
    // the tree without this node.
    if (Transform* parent = std::exchange(mParent, nullptr)) {
        parent->Notify(&Component::OnChildrenChanged);
    }
}

Vec2 Transform::AnchorSpan() const {
    return mParent ? mParent->mSize * (mAnchorMax - mAnchorMin) : Vec2(0);
}

Vec2 Transform::AnchorPoint() const {
    // For a parent 600 high with its pivot at 0.5, anchors at the top give 600 * (1 - 0.5) = 300;
    // an anchored y of -40 then means a local y of 260.
    return mParent ? mParent->mSize * (glm::mix(mAnchorMin, mAnchorMax, mPivot) - mParent->mPivot) : Vec2(0);
}

Vec3 Transform::LocalPosition() const {
    return mPosition + Vec3(AnchorPoint(), 0);
}

void Transform::SetLocalPosition(Vec3 position) {
    position -= Vec3(AnchorPoint(), 0);
    if (std::exchange(mPosition, position) != position) {
        Moved();
    }
}

void Transform::SetAnchoredPosition(Vec2 position) {
    if (position != AnchoredPosition()) {
        mPosition = Vec3(position, mPosition.z);
        Moved();
    }
}

void Transform::SetLocalRotation(Vec3 degrees) {
    if (std::exchange(mRotation, degrees) != degrees) {
        Moved();
    }
}

void Transform::SetLocalScale(Vec3 scale) {
    if (std::exchange(mScale, scale) != scale) {
        Moved();
    }
}

void Transform::SetWorldPosition(Vec3 position) {
    SetLocalPosition(mParent ? mParent->ToLocal(position) : position);
}

Vec3 Transform::WorldRotation() const {
    return EulerAngles(WorldRotationMatrix(this));
}

void Transform::SetWorldRotation(Vec3 degrees) {
    // The parent's rotation is taken off first: under a parent turned 30 degrees about z, a world
    // angle of 90 is stored as 60.
    SetLocalRotation(EulerAngles(glm::transpose(WorldRotationMatrix(mParent)) * RotationMatrix(degrees)));
}

Vec3 Transform::WorldScale() const {
    return mParent ? mParent->WorldScale() * mScale : mScale;
}

const Mat4& Transform::LocalToWorld() const {
    // Asking the parent below refreshes it too, so a fresh transform never has a stale ancestor.
    // InvalidateWorld depends on this when it stops early.
    if (std::exchange(mWorldIsStale, false)) {
        Mat4 local = RotationMatrix(mRotation);
        for (int axis = 0; axis < 3; ++axis) {
            // Scaling the columns of the rotation makes a point get scaled first, then turned,
            // then moved.
            local[axis] *= mScale[axis];
        }
        local[3] = Vec4(LocalPosition(), 1);
        mLocalToWorld = mParent ? mParent->LocalToWorld() * local : local;
    }
    return mLocalToWorld;
}

Vec3 Transform::ToLocal(Vec3 worldPoint) const {
    Mat4 matrix = LocalToWorld();
    if (matrix[2] == Vec4(0)) {
        matrix[2].z = 1;  // a flat scale leaves the plane itself intact
    }
    // A scale of 0 on x or y still leaves no inverse, hence the zero result.
    return glm::determinant(matrix) == 0 ? Vec3(0) : Vec3(glm::inverse(matrix) * Vec4(worldPoint, 1));
}

void Transform::SetAnchors(Vec2 min, Vec2 max) {
    if (min != mAnchorMin || max != mAnchorMax) {
        mAnchorMin = min;
        mAnchorMax = max;
        Reshaped();
    }
}

void Transform::SetPivot(Vec2 pivot) {
    if (std::exchange(mPivot, pivot) != pivot) {
        // A new pivot leaves the size alone but shifts LocalRect, so the flag forces OnRectChanged
        // for this transform.
        Reshaped(true);
    }
}

void Transform::SetSizeDelta(Vec2 sizeDelta) {
    if (std::exchange(mSizeDelta, sizeDelta) != sizeDelta) {
        Reshaped();
    }
}

void Transform::SetOffsets(Vec2 min, Vec2 max) {
    // Offsets 20 and -10 with a pivot of 0.5 give position 5 and size delta -30. The position goes
    // first, so the hooks run by SetSizeDelta find both values in place.
    SetAnchoredPosition(min + (max - min) * mPivot);
    SetSizeDelta(max - min);
}

std::array<Vec3, 4> Transform::WorldCorners() const {
    const Vec2 min = LocalRect().Min();
    const Vec2 max = LocalRect().Max();
    return {ToWorld({min, 0}), ToWorld({min.x, max.y, 0}), ToWorld({max, 0}), ToWorld({max.x, min.y, 0})};
}

Rect Transform::WorldBounds() const {
    const std::array<Vec3, 4> corners = WorldCorners();
    Vec2 min = corners[0];
    Vec2 max = corners[0];
    // Converting to Vec2 drops z, so the bounds are those seen along the z axis.
    for (const Vec2 corner : corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    return Rect::FromMinMax(min, max);
}

void Transform::CopyPlacement(const Transform& other) {
    mAnchorMin = other.mAnchorMin;
    mAnchorMax = other.mAnchorMax;
    mPivot = other.mPivot;
    mSizeDelta = other.mSizeDelta;
    mPosition = other.mPosition;
    mRotation = other.mRotation;
    mScale = other.mScale;
    // The size is worked out against this transform's own parent, so it may differ from the
    // other's.
    Reshaped(true);
}

void Transform::Moved() {
    InvalidateWorld();
    if (Owner() && Owner()->IsActive()) {
        Scene::MarkChanged();
    }
}

void Transform::InvalidateWorld() {
    // Below a stale transform all are stale: none can be worked out without its parent.
    if (!std::exchange(mWorldIsStale, true)) {
        for (Transform* child : mChildren) {
            child->InvalidateWorld();
        }
    }
}

void Transform::Reshaped(bool pivotChanged) {
    std::vector<Ref<Transform>> changed;
    UpdateSize(pivotChanged, changed);
    // Needed even when no size changed: moving both anchors from the centre to the top alters only
    // the place.
    Moved();
    for (const Ref<Transform>& node : changed) {
        if (node) {
            node->Notify(&Component::OnRectChanged);
        }
    }
}

void Transform::UpdateSize(bool pivotChanged, std::vector<Ref<Transform>>& changed) {
    const Vec2 size = AnchorSpan() + mSizeDelta;
    // Children depend on this size alone, so an unchanged one ends the walk. A child whose two
    // anchors coincide has no span and keeps its size when the parent grows.
    if (std::exchange(mSize, size) == size && !pivotChanged) {
        return;
    }
    changed.emplace_back(this);
    for (Transform* child : mChildren) {
        child->UpdateSize(false, changed);
    }
}

void Transform::Notify(void (Component::*hook)()) {
    // By index, because a hook may add or destroy components.
    for (std::size_t i = 0; Owner() && i < Owner()->Components().size(); ++i) {
        if (Component* component = Owner()->Components()[i]; component->HearsEvents()) {
            Guarded([&] { (component->*hook)(); });
        }
    }
}

void Transform::NotifyParentChanged() {
    if (!Owner() || !Owner()->IsActive()) {
        return;
    }
    Notify(&Component::OnParentChanged);
    // A copy, because the hooks may move or destroy children. Each child checks its own activity,
    // so inactive branches are not told.
    for (const Ref<Transform>& child : ChildList()) {
        if (child) {
            child->NotifyParentChanged();
        }
    }
}

}  // namespace engine
