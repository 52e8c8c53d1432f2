#pragma once

#include "ui/core/UiMenu.h"

namespace QuivaneGames::UI {

/// Spreads its active widgets evenly round a circle, anticlockwise from the right.
class UiRadialMenu : public UiMenu {
public:
    static void Describe(engine::Type<UiRadialMenu>& type);

    /// Call it after adding widgets.
    virtual void Align();
    engine::Vec3 FindPoint(engine::Vec3 centre, float radius, int index, int count) const;

    engine::Vec3 _PositionOffset{0};
    float _Radius = 100;
};

/// Fans the grid's children out like spokes, clockwise, by turning each about its pivot.
class UiRadialMenu2 : public UiMenu {
public:
    static void Describe(engine::Type<UiRadialMenu2>& type);

    /// Call it after adding widgets.
    virtual void Align();

    /// In degrees.
    float _AngleOffset = 0;
};

}  // namespace QuivaneGames::UI
