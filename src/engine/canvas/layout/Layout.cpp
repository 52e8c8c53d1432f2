/*
 * Runs the controllers that OnEnable adds to one process-wide list, pass after pass, until the
 * scene's revision stands still or the passes run out. A controller that is flagged, or whose
 * fingerprint no longer matches, has its layout root rebuilt: widths down the tree, then heights,
 * then fresh fingerprints. Sizes flow the other way: a group asks Layout::Measure about a child,
 * and the answers of that child's sources are merged into one.
 */
#include "engine/canvas/layout/Layout.h"

#include "engine/scene/Scene.h"

namespace engine {

namespace {

/// One layout can upset another, a level at a time. Two that never agree go on in the next frame.
constexpr int kMaxPasses = 8;

struct LayoutState {
    std::vector<LayoutController*> controllers;
    std::uint64_t settledRevision = 0;
    std::uint64_t arrangeCount = 0;
};

LayoutState& State() {
    // Allocated once and not freed, so a controller disabled during static destruction can still
    // erase itself.
    static auto* state = new LayoutState;
    return *state;
}

void Digest(std::size_t& digest, std::uint64_t value) {
    // Multiplying carries differences only towards the high bits, so the shift folds them back
    // down. Each step builds on the last, which makes the order of the values count.
    digest = (digest ^ value) * 0x9E3779B97F4A7C15U;
    digest ^= digest >> 29;
}

void Digest(std::size_t& digest, Vec2 value) {
    Digest(digest, std::bit_cast<std::uint64_t>(value));
}

/// The object's enabled controllers, in the order they run.
std::vector<Ref<LayoutController>> ControllersOf(const Transform& transform) {
    std::vector<Ref<LayoutController>> controllers;
    for (Component* component : transform.Owner()->Components()) {
        if (auto* controller =
                component->IsEnabled() ? dynamic_cast<LayoutController*>(component) : nullptr) {
            // Those that place children go to the end, so `back()` is enough to tell whether there
            // is one. The others go to the front and so run in reverse component order: A, B and a
            // group give B, A, group.
            controllers.insert(controller->PlacesChildren() ? controllers.end() : controllers.begin(),
                               controller);
        }
    }
    return controllers;
}

bool PlacesChildren(const Ref<Transform>& transform) {
    if (!transform) {
        return false;
    }
    const auto controllers = ControllersOf(*transform);
    return !controllers.empty() && controllers.back()->PlacesChildren();
}

/// The outermost object whose layout depends on this one.
Transform& LayoutRootOf(Transform& transform) {
    // Climbs while the parent places children: for a fitter in a row in a column, that is the
    // column, if the column's own parent places nothing.
    return PlacesChildren(transform.Parent()) ? LayoutRootOf(*transform.Parent()) : transform;
}

/// The winning opinion on one of the three sizes.
struct Opinion {
    void Hear(float other, int otherPriority) {
        // Priority is compared before size: 20 at priority 1 beats 50 at priority 0. With no
        // opinion at all, the value stays 0.
        if (other >= 0 && std::tie(otherPriority, other) > std::tie(priority, value)) {
            value = other;
            priority = otherPriority;
        }
    }

    float value = 0;
    int priority = std::numeric_limits<int>::min();
};

}  // namespace

Vec2 AlignmentShare(Alignment alignment) {
    // Relies on the enumerators standing three to a row: MiddleRight is 5, so row 1 and column 2,
    // which gives (1, 0.5).
    const auto [row, column] = std::div(static_cast<int>(alignment), 3);
    return Vec2(column, row) / 2.0F;
}

void Padding::Describe(Type<Padding>& type) {
    type.Field("left", &Padding::left)
        .Field("top", &Padding::top)
        .Field("right", &Padding::right)
        .Field("bottom", &Padding::bottom);
}

void LayoutController::Invalidate() {
    mInvalid = true;
    // With an unchanged revision, Update would skip its passes and leave the flag unread.
    Scene::MarkChanged();
}

std::size_t LayoutController::Fingerprint() const {
    const Transform& transform = *GetTransform();
    std::size_t digest = 1;
    Digest(digest, transform.Size());
    if (!PlacesChildren()) {
        Digest(digest, transform.Parent() ? transform.Parent()->Size() : Vec2(0));
        return digest;
    }
    for (const Transform* child : transform.Children()) {
        if (child->Owner()->IsActiveSelf()) {
            // Mixed in sibling order, so a reordered, added or hidden child shows. A child's
            // position is left out: moving one by hand does not bring the group back to work.
            Digest(digest, child->Id());
            Digest(digest, child->SizeDelta());
            Digest(digest, child->Pivot());
        }
    }
    return digest;
}

void LayoutController::OnEnable() {
    State().controllers.push_back(this);
    Invalidate();
}

void LayoutController::OnDisable() {
    // Erased first, so the call below reaches only the object's other controllers and the parent's
    // group.
    std::erase(State().controllers, this);
    Layout::Invalidate(*GetTransform());
}

LayoutSize Layout::Measure(const Transform& transform, Axis axis) {
    Opinion min;
    Opinion preferred;
    Opinion flexible;
    for (Component* component : transform.Owner()->Components()) {
        if (auto* source = component->IsEnabled() ? dynamic_cast<LayoutSource*>(component) : nullptr) {
            const LayoutSize size = source->Measure(axis);
            min.Hear(size.min, source->LayoutPriority());
            preferred.Hear(size.preferred, source->LayoutPriority());
            flexible.Hear(size.flexible, source->LayoutPriority());
        }
    }
    // A preferred size below the minimum is raised to it: 80 and 50 become 80 and 80.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

void Layout::Invalidate(const Transform& transform) {
    const Transform* parent = transform.Parent().Get();
    for (LayoutController* controller : State().controllers) {
        const Transform* controlled = controller->GetTransform().Get();
        // Groups further up need no flag, since Update starts at the layout root anyway.
        if (controlled == &transform || (controlled == parent && controller->PlacesChildren())) {
            controller->Invalidate();
        }
    }
}

void Layout::RebuildNow(Transform& transform) {
    Rebuild(transform, true);
    // Its new size may matter further up.
    if (PlacesChildren(transform.Parent())) {
        // Has to follow the rebuild, which would clear the flags on the object's own controllers.
        // The parent's group then runs in the next Update.
        Invalidate(transform);
    }
}

void Layout::Update() {
    LayoutState& state = State();
    for (int pass = 0; pass < kMaxPasses && state.settledRevision != Scene::Revision(); ++pass) {
        // Read before the controllers run, so a change they make leaves it behind and brings
        // another pass.
        state.settledRevision = Scene::Revision();
        // By index, because a component that hears of its new size may switch controllers on or off.
        for (std::size_t index = 0; index < state.controllers.size(); ++index) {
            LayoutController& controller = *state.controllers[index];
            if (controller.mInvalid || controller.mFingerprint != controller.Fingerprint()) {
                Rebuild(LayoutRootOf(*controller.GetTransform()), false);
            }
        }
    }
}

std::uint64_t Layout::ArrangeCount() {
    return State().arrangeCount;
}

void Layout::Rebuild(Transform& transform, bool wholeTree) {
    Arrange(transform, kHorizontal, wholeTree);
    Arrange(transform, kVertical, wholeTree);
    // Fingerprints wait until both axes are done; taken earlier, the group's own changes would
    // look like new input.
    Settle(transform, wholeTree);
}

void Layout::Arrange(Transform& transform, Axis axis, bool wholeTree) {
    for (const Ref<LayoutController>& controller : ControllersOf(transform)) {
        // Counts each axis, so one rebuild adds 2 for each controller.
        ++State().arrangeCount;
        Guarded([&] { controller->Arrange(axis); });
    }
    // Without `wholeTree` the descent ends at an object that places no children. Groups below it
    // have a layout root of their own.
    if (wholeTree || PlacesChildren(&transform)) {
        for (const Ref<Transform>& child : transform.ChildList()) {
            if (child && child->Owner()->IsActiveSelf()) {
                Arrange(*child, axis, wholeTree);
            }
        }
    }
}

void Layout::Settle(Transform& transform, bool wholeTree) {
    for (const Ref<LayoutController>& controller : ControllersOf(transform)) {
        controller->mInvalid = false;
        controller->mFingerprint = controller->Fingerprint();
    }
    // Has to descend wherever Arrange does, or a controller that ran would keep its flag and run
    // again in each pass.
    if (wholeTree || PlacesChildren(&transform)) {
        for (Transform* child : transform.Children()) {
            Settle(*child, wholeTree);
        }
    }
}

}  // namespace engine
