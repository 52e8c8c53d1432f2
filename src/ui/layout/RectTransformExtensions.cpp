/*
 * Sets anchors, pivots and sizes of UI rectangles and compares rectangles in world or screen
 * space. The presets are indices into two constant tables, so enums and tables must keep the same
 * order. Rectangles come from two sources: WorldRect computes one from size delta, scale and
 * position, while BetweenCorners takes the real corners, and the overlap methods differ in which
 * they use. No call keeps state for the next.
 */
#include "ui/layout/RectTransformExtensions.h"

#include "engine/canvas/Canvas.h"
#include "engine/controls/ScrollView.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames::UI {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

/// The first nine anchor presets and the pivot presets are these points, in the same order.
constexpr std::array<Vec2, 9> kPoints{
    {{0, 1}, {0.5F, 1}, {1, 1}, {0, 0.5F}, {0.5F, 0.5F}, {1, 0.5F}, {0, 0}, {0.5F, 0}, {1, 0}}};

/// The lower and the upper anchor of the presets from VertStretchLeft on.
constexpr std::array<std::array<Vec2, 2>, 7> kStretches{{{{{0, 0}, {0, 1}}},
                                                         {{{1, 0}, {1, 1}}},
                                                         {{{0.5F, 0}, {0.5F, 1}}},
                                                         {{{0, 1}, {1, 1}}},
                                                         {{{0, 0.5F}, {1, 0.5F}}},
                                                         {{{0, 0}, {1, 0}}},
                                                         {{{0, 0}, {1, 1}}}}};

// Corners 0 and 2 are diagonal opposites, so the result matches the object only while it is not
// rotated.
Rect BetweenCorners(const engine::Transform& transform) {
    const auto corners = transform.WorldCorners();
    return Rect::FromMinMax(corners[0], corners[2]);
}

// A mirrored rectangle from x 10 to x 6 has a width of -4; the result starts at 6 and is 4 wide.
Rect Upright(const Rect& rect) {
    return Rect::FromMinMax(glm::min(rect.Min(), rect.Max()), glm::max(rect.Min(), rect.Max()));
}

Rect Scaled(const Rect& rect, Vec2 factor) {
    return {rect.x * factor.x, rect.y * factor.y, rect.width * factor.x, rect.height * factor.y};
}

}  // namespace

void RectTransformExtensions::SetAnchor(const RectRef& source, AnchorPresets allign, int offsetX,
                                        int offsetY) {
    source->SetAnchoredPosition(Vec2(offsetX, offsetY));
    const auto index = static_cast<std::size_t>(allign);
    if (allign < AnchorPresets::BottomStretch) {
        source->SetAnchors(kPoints.at(index), kPoints.at(index));
    } else if (allign > AnchorPresets::BottomStretch) {
        // The table starts at VertStretchLeft, which is preset 10. HorStretchTop is 13 and so
        // takes entry 3, from (0, 1) to (1, 1).
        const auto& [min, max] =
            kStretches.at(index - static_cast<std::size_t>(AnchorPresets::VertStretchLeft));
        source->SetAnchors(min, max);
    }
    if (allign == AnchorPresets::StretchAll) {
        source->SetSizeDelta(Vec2(0));
    }
}

void RectTransformExtensions::SetPivot(const RectRef& source, PivotPresets preset) {
    source->SetPivot(kPoints.at(static_cast<std::size_t>(preset)));
}

PivotPresets RectTransformExtensions::GetPivot(const RectRef& rectTransform) {
    // The comparison is exact, so 0.49 does not pass for 0.5. The index found is the preset: (1,
    // 0) is entry 8, BottomRight.
    const auto found = std::ranges::find(kPoints, rectTransform->Pivot());
    if (found == kPoints.end()) {
        QzDebug::LogException("Could not find Pivot");
        return PivotPresets::MiddleCenter;
    }
    return static_cast<PivotPresets>(found - kPoints.begin());
}

Vec3 RectTransformExtensions::GetWorldPosition(const RectRef& rectTransform) {
    const auto corners = rectTransform->WorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[1].y) / 2, 0};
}

void RectTransformExtensions::Width(const RectRef& rectTransform, float width) {
    rectTransform->SetSizeDelta({width, rectTransform->SizeDelta().y});
}

void RectTransformExtensions::Height(const RectRef& rectTransform, float height) {
    rectTransform->SetSizeDelta({rectTransform->SizeDelta().x, height});
}

void RectTransformExtensions::SnapTo(const engine::Ref<engine::ScrollView>& scrollRect,
                                     const RectRef& target) {
    // Pending layout has to be applied first, or the positions read below could be out of date.
    engine::Canvas::ForceUpdate();
    const engine::Transform& view = *scrollRect->GetTransform();
    const RectRef& content = scrollRect->Content();
    // If the content lies at y -50 in the view and the target at y -250, the content's anchored y
    // becomes 200.
    content->SetAnchoredPosition(view.ToLocal(content->WorldPosition()) -
                                 view.ToLocal(target->WorldPosition()));
}

Rect RectTransformExtensions::WorldRect(const RectRef& rectTransform) {
    const Vec2 size = rectTransform->SizeDelta() * Vec2(rectTransform->WorldScale());
    // A size of 100 after scaling, at position 300, starts at 250. A negative scale gives a
    // negative size, which Overlaps turns upright on request.
    const Vec2 min = Vec2(rectTransform->WorldPosition()) - size / 2.0F;
    return {min.x, min.y, size.x, size.y};
}

bool RectTransformExtensions::Overlaps(const RectRef& a, const RectRef& b, bool allowInverse) {
    return allowInverse ? Upright(WorldRect(a)).Overlaps(Upright(WorldRect(b)))
                        : WorldRect(a).Overlaps(WorldRect(b));
}

bool RectTransformExtensions::OverlapsWorldRect(const RectRef& a, const RectRef& b) {
    return BetweenCorners(*a).Overlaps(BetweenCorners(*b));
}

float RectTransformExtensions::OverlapArea(const engine::Ref<engine::Camera>& camera, const RectRef& a,
                                           const RectRef& b) {
    const auto onScreen = [view = engine::Camera::ViewOf(camera)](const RectRef& transform) {
        const Rect world = BetweenCorners(*transform);
        return Rect::FromMinMax(view.ToScreen(world.Min()), view.ToScreen(world.Max()));
    };
    const Rect outer = b ? onScreen(b) : Rect::FromMinMax(Vec2(0), engine::Screen::Size());
    // The margin keeps rectangles that merely touch from counting. If b covers 0 to 100 both ways
    // and a covers x 90 to 150 at the same height, 9 by 98 pixels remain, an area of 882.
    const Rect overlap = onScreen(a).Intersection(Rect::FromMinMax(outer.Min() + 1.0F, outer.Max() - 1.0F));
    return overlap.width * overlap.height;
}

Rect RectTransformExtensions::RelativeToReal(const Rect& relative) {
    return Scaled(relative, engine::Screen::Size());
}

Rect RectTransformExtensions::ToScreenRelativeRect(const Rect& absolute) {
    // Divides by the display's resolution, while RelativeToReal multiplies by the window's size,
    // so the two undo each other only when these are equal.
    return Scaled(absolute, 1.0F / engine::Screen::Resolution());
}

}  // namespace QuivaneGames::UI
