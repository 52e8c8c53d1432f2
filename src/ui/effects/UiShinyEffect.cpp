#include "ui/effects/UiShinyEffect.h"

#include "engine/core/Time.h"

namespace QuivaneGames::UI {

using engine::Vec2;

void UiShinyEffect::Describe(engine::Type<UiShinyEffect>& type) {
    type.Extends<Component>()
        .Field("_Container", &UiShinyEffect::_Container)
        .Field("_Speed", &UiShinyEffect::_Speed)
        .Field("_ScrollDirection", &UiShinyEffect::_ScrollDirection);
}

void UiShinyEffect::OnUpdate() {
    constexpr std::array<Vec2, 3> kDirections{{{-1, 1}, {1, -1}, {1, 0}}};
    const Vec2 direction = kDirections.at(static_cast<std::size_t>(_ScrollDirection));
    engine::Transform& shine = *GetTransform();
    shine.SetAnchoredPosition(shine.AnchoredPosition() + direction * _Speed * engine::Time::Delta());

    const engine::Rect area = _Container->LocalRect();
    const bool hasPassed = _ScrollDirection == ScrollDirection::BottomRightToTopLeft
                               ? glm::dot(WayTo({area.x, area.Max().y}), direction) < 0
                               : WayTo({area.Max().x, area.y}).x < 0;
    if (hasPassed) {
        shine.SetAnchoredPosition(mStartPosition);
    }
}

Vec2 UiShinyEffect::WayTo(Vec2 corner) const {
    const engine::Vec3 world = _Container->ToWorld({corner, 0});
    const engine::Ref<engine::Transform> parent = GetTransform()->Parent();
    return (parent ? parent->ToLocal(world) : world) - GetTransform()->LocalPosition();
}

}  // namespace QuivaneGames::UI
