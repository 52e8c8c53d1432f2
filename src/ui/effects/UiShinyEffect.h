#pragma once

#include "engine/scene/Transform.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// Sweeps its object across a container, again and again, from where scene data puts it.
class UiShinyEffect : public engine::Component {
public:
    enum class ScrollDirection { BottomRightToTopLeft, TopLeftToBottomRight, LeftToRight };

    static void Describe(engine::Type<UiShinyEffect>& type);

    engine::Ref<engine::Transform> _Container;
    /// Units per second along each axis it moves on.
    float _Speed = 1;
    ScrollDirection _ScrollDirection = ScrollDirection::BottomRightToTopLeft;

protected:
    void OnCreate() override { mStartPosition = GetTransform()->AnchoredPosition(); }
    void OnUpdate() override;

private:
    /// From the object to a corner of the container, in the units that the object moves in.
    engine::Vec2 WayTo(engine::Vec2 corner) const;

    engine::Vec2 mStartPosition{0};
};

}  // namespace QuivaneGames::UI
