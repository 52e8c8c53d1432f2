#include "ui/effects/VisibilityNotifiers.h"

namespace QuivaneGames::UI {

using engine::Transform;
using engine::Vec2;

namespace {

/// Whether the row's top left corner is in the window, or the corner that follows it in a scrolling
/// direction.
bool ShowsIn(const Transform& row, const Transform& window, bool vertical, bool horizontal) {
    // A row that is flush with the window must not fall outside it by rounding.
    constexpr float kTolerance = 0.01F;
    const engine::Rect area = engine::Rect::FromMinMax(window.LocalRect().Min() - kTolerance,
                                                       window.LocalRect().Max() + kTolerance);
    const auto corners = row.WorldCorners();
    const auto isInside = [&](int corner) { return area.Contains(window.ToLocal(corners.at(corner))); };
    return isInside(1) || (vertical && isInside(0)) || (horizontal && isInside(3));
}

/// Stores the status; true when it was known and different.
bool Changes(std::optional<bool>& status, bool visible) {
    return std::exchange(status, visible).value_or(visible) != visible;
}

}  // namespace

void UiVisibilityChangeNotify::Describe(engine::Type<UiVisibilityChangeNotify>& type) {
    type.Extends<Component>().Field("_ScrollRect", &UiVisibilityChangeNotify::_ScrollRect);
}

bool UiVisibilityChangeNotify::pIsVisible() {
    if (!mVisibilityStatus) {
        OnScroll(Vec2(0));
    }
    return mVisibilityStatus.value_or(false);
}

void UiVisibilityChangeNotify::OnScroll(Vec2 /*delta*/) {
    const bool visible =
        ShowsIn(*GetTransform(), *_ScrollRect->GetTransform(), _ScrollRect->Scrolls(engine::kVertical),
                _ScrollRect->Scrolls(engine::kHorizontal));
    if (Changes(mVisibilityStatus, visible)) {
        OnVisibilityChangeEvent(this, visible);
    }
}

void UiVisibilityChangeNotify::OnStart() {
    _ScrollRect->ValueChanged().Add({this, &UiVisibilityChangeNotify::OnScroll});
}

void UiVisibilityChangeNotifyMasked::Describe(engine::Type<UiVisibilityChangeNotifyMasked>& type) {
    type.Extends<Component>()
        .Field("_ScrollDirection", &UiVisibilityChangeNotifyMasked::_ScrollDirection)
        .Field("_MaskedRectTransform", &UiVisibilityChangeNotifyMasked::_MaskedRectTransform);
}

bool UiVisibilityChangeNotifyMasked::pIsVisible() {
    if (!mVisibilityStatus) {
        OnUpdate();
    }
    return mVisibilityStatus.value_or(false);
}

void UiVisibilityChangeNotifyMasked::OnUpdate() {
    const bool vertical = _ScrollDirection == ScrollDirection::Vertical;
    const bool visible = ShowsIn(*GetTransform(), *_MaskedRectTransform, vertical, !vertical);
    if (Changes(mVisibilityStatus, visible)) {
        OnVisibilityChangeEvent(this, visible);
    }
}

}  // namespace QuivaneGames::UI
