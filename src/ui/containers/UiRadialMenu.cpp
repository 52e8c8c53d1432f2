/*
 * Arranges widgets by angle, with DegreesOf dividing the full circle evenly among them.
 * UiRadialMenu moves its widgets to points on the circle, while UiRadialMenu2 leaves positions
 * alone and sets rotations. The angles depend on the count, so one added widget shifts the others
 * too.
 */
#include "ui/containers/UiRadialMenu.h"

namespace QuivaneGames::UI {

using engine::Vec3;

namespace {

float DegreesOf(int index, int count) {
    // Four items get 0, 90, 180 and 270 degrees. A count of 0 must not reach the division.
    return count > 0 ? 360.0F / static_cast<float>(count) * static_cast<float>(index) : 0;
}

}  // namespace

void UiRadialMenu::Describe(engine::Type<UiRadialMenu>& type) {
    type.Extends<UiMenu>()
        .Field("_PositionOffset", &UiRadialMenu::_PositionOffset)
        .Field("_Radius", &UiRadialMenu::_Radius)
        .Method("Align", &UiRadialMenu::Align);
}

void UiRadialMenu::Align() {
    const std::vector<Item> widgets = GetChildren(false);
    const int count = static_cast<int>(widgets.size());
    for (int index = 0; index < count; ++index) {
        widgets[index]->GetTransform()->SetLocalPosition(FindPoint(Vec3(0), _Radius, index, count));
    }
}

Vec3 UiRadialMenu::FindPoint(Vec3 centre, float radius, int index, int count) const {
    const float angle = glm::radians(DegreesOf(index, count));
    return centre + _PositionOffset + Vec3(std::cos(angle), std::sin(angle), 0) * radius;
}

void UiRadialMenu2::Describe(engine::Type<UiRadialMenu2>& type) {
    type.Extends<UiMenu>()
        .Field("_AngleOffset", &UiRadialMenu2::_AngleOffset)
        .Method("Align", &UiRadialMenu2::Align);
}

void UiRadialMenu2::Align() {
    const int count = _Grid->ChildCount();
    for (int index = 0; index < count; ++index) {
        // With 3 children and an offset of 30 the z angles are -30, -150 and -270.
        _Grid->Child(index)->SetWorldRotation({0, 0, -(_AngleOffset + DegreesOf(index, count))});
    }
}

}  // namespace QuivaneGames::UI
