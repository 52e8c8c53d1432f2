#pragma once

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// Turns its object by a step at each click of a button. It is enabled only while it turns.
class UiRotate : public engine::Component {
public:
    static void Describe(engine::Type<UiRotate>& type);

    void OnClickRotateRight() { Turn(-_RotationStep); }
    void OnClickRotateLeft() { Turn(_RotationStep); }

    /// In degrees.
    engine::Vec3 _RotationStep{0};
    float _Time = 0.25F;

protected:
    void OnCreate() override { SetEnabled(false); }
    void OnUpdate() override;

private:
    void Turn(engine::Vec3 step);

    float mElapsedTime = 0;
    engine::Vec3 mTargetRotation{0};
};

}  // namespace QuivaneGames::UI
