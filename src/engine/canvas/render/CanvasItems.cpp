/*
 * Walks the tree below each root canvas and flattens it into a list of graphics in drawing order.
 * Visit hands its state down by value, so what a canvas, group or mask changes reaches the objects
 * below it but not its siblings. Masks go into a second list, in which each clip names the one
 * around it. Collect empties both lists, so an item's clip index holds only until the next call.
 */
#include "engine/canvas/render/CanvasItems.h"

#include <unordered_map>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EnabledComponent.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Mask.h"

namespace engine {

namespace {

// The order has to match the casts in FindRole, where index 3 becomes role 4, Mask. RectMask has
// to stay last, as it sets the size of `Parts::byRole`.
enum class Role { None, Graphic, Canvas, Group, Mask, RectMask };

Role FindRole(const Component& component) {
    const std::array<bool, 5> matches{dynamic_cast<const Graphic*>(&component) != nullptr,
                                      dynamic_cast<const Canvas*>(&component) != nullptr,
                                      dynamic_cast<const CanvasGroup*>(&component) != nullptr,
                                      dynamic_cast<const Mask*>(&component) != nullptr,
                                      dynamic_cast<const RectMask*>(&component) != nullptr};
    const auto match = std::find(matches.begin(), matches.end(), true);
    return match == matches.end() ? Role::None : static_cast<Role>(match - matches.begin() + 1);
}

/// Remembered by class: the casts would otherwise be most of a frame's work.
Role RoleOf(const Component& component) {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static auto& roles = *new std::unordered_map<const std::type_info*, Role>;
    // Keyed by the component's dynamic class, which alone decides the outcome of the casts.
    const auto [entry, isNew] = roles.try_emplace(&typeid(component));
    if (isNew) {
        entry->second = FindRole(component);
    }
    return entry->second;
}

/// An object's components that matter to a canvas. All but the canvas are enabled.
struct Parts {
    explicit Parts(const Transform& transform) {
        for (Component* component : transform.Owner()->Components().subspan(1)) {
            const Role role = RoleOf(*component);
            // A canvas that is not running is kept so that Visit can drop everything below it; any
            // other such component counts as absent. Of two components in one role, the later one
            // wins.
            if (role == Role::Canvas || component->IsRunning()) {
                byRole.at(static_cast<std::size_t>(role)) = component;
            }
        }
    }

    template <typename T>
    T* Get(Role role) const {
        // Unchecked, so T has to be the class FindRole tests for that role.
        return static_cast<T*>(byRole.at(static_cast<std::size_t>(role)));
    }

    std::array<Component*, static_cast<std::size_t>(Role::RectMask) + 1> byRole{};
};

void EnterGroup(const CanvasGroup& group, CanvasItems::Item& state) {
    const bool alone = group.IgnoresParentGroups();
    // A group at 0.5 inside another at 0.5 shows at 0.25, or at 0.5 if it ignores its parents.
    state.alpha = group.Alpha() * (alone ? 1 : state.alpha);
    state.blocksRaycasts = group.BlocksRaycasts() && (alone || state.blocksRaycasts);
}

std::vector<Vec2> CornersOf(const Rect& rect) {
    return {rect.Min(), {rect.Max().x, rect.y}, rect.Max(), {rect.x, rect.Max().y}};
}

}  // namespace

ScreenMatrix::ScreenMatrix(const Transform& transform, const View& view) {
    const Mat4& world = transform.LocalToWorld();
    right = Vec2(world[0]) * view.pixelsPerUnit;
    up = Vec2(world[1]) * view.pixelsPerUnit;
    origin = view.ToScreen(world[3]);
}

std::optional<Vec2> ScreenMatrix::ToLocal(Vec2 point) const {
    // Solves ToScreen backwards by Cramer's rule. With right (2, 0), up (0, 2) and origin (10,
    // 10), the point (14, 12) gives (8, 4) / 4 = (2, 1). The check also turns away areas that are
    // infinite, not a number or too tiny to divide by.
    const float area = Cross(right, up);
    if (!std::isnormal(area)) {
        return std::nullopt;
    }
    return Vec2(Cross(point - origin, up), Cross(right, point - origin)) / area;
}

void CanvasItems::Collect(Purpose purpose) {
    mPurpose = purpose;
    mItems.clear();
    mClips.clear();
    mLayerCount = 0;
    for (const Canvas* canvas : Canvas::Enabled()) {
        if (canvas->IsRoot()) {
            Visit(*canvas->GetTransform(), {.view = canvas->GetView(), .canvasScale = canvas->ScaleFactor()});
        }
    }
    // Has to be stable: within a layer, the order of the walk puts parents behind their children
    // and earlier siblings behind later ones.
    std::stable_sort(mItems.begin(), mItems.end(), [](const Item& first, const Item& second) {
        return std::tie(first.sortingOrder, first.layer) < std::tie(second.sortingOrder, second.layer);
    });
}

void CanvasItems::Visit(const Transform& transform, Item state) {
    const Parts parts(transform);
    if (const auto* canvas = parts.Get<Canvas>(Role::Canvas)) {
        if (!canvas->IsRunning()) {
            return;
        }
        EnterCanvas(*canvas, state);
    }
    if (const auto* group = parts.Get<CanvasGroup>(Role::Group)) {
        EnterGroup(*group, state);
    }
    auto* mask = parts.Get<Mask>(Role::Mask);
    state.graphic = parts.Get<Graphic>(Role::Graphic);
    if (state.graphic != nullptr) {
        const bool shows = state.alpha > 0 && (mask == nullptr || mask->ShowsGraphic());
        // Alpha plays no part here, so a fully transparent graphic still takes hits.
        const bool takesHits = state.hasRaycaster && state.blocksRaycasts && state.graphic->IsRaycastTarget();
        if (mPurpose == Purpose::Drawing ? shows : takesHits) {
            mItems.push_back(state);
        }
    }
    // Comes after the graphic is added, so a mask clips its descendants and not its own graphic.
    // Without a graphic it clips nothing.
    if (mask != nullptr && state.graphic != nullptr) {
        const std::vector<Vec2>& outline = mask->Outline(*state.graphic);
        EnterMask(transform, outline, outline.size() > 4, state);
    }
    if (parts.Get<RectMask>(Role::RectMask) != nullptr) {
        EnterMask(transform, CornersOf(transform.LocalRect()), false, state);
    }
    for (const Transform* child : transform.Children()) {
        if (child->Owner()->IsActive()) {
            Visit(*child, state);
        }
    }
}

void CanvasItems::EnterCanvas(const Canvas& canvas, Item& state) {
    // Such a canvas gets a layer of its own and leaves the masks around it. Any other nested
    // canvas stays in its parent's layer and clip.
    if (canvas.OverridesSorting() || canvas.IsRoot()) {
        state.sortingOrder = canvas.SortingOrder();
        state.layer = mLayerCount++;
        state.clip = kNoClip;
    }
    if (mPurpose == Purpose::HitTesting) {
        // Decided anew by each canvas: a nested one without a raycaster takes no hits, even inside
        // one that has it.
        state.hasRaycaster = EnabledComponent<Raycaster>(*canvas.GetTransform()) != nullptr;
    }
}

void CanvasItems::EnterMask(const Transform& transform, std::vector<Vec2> outline, bool smooth, Item& state) {
    const ScreenMatrix matrix(transform, state.view);
    for (Vec2& corner : outline) {
        corner = matrix.ToScreen(corner);
    }
    // Links to the clip in force before replacing it: a first mask becomes clip 0 with outer -1,
    // and one nested in it clip 1 with outer 0.
    mClips.push_back({ClipShape(std::move(outline), smooth), state.clip});
    state.clip = static_cast<int>(mClips.size()) - 1;
}

}  // namespace engine
