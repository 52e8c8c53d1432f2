#pragma once

#include "engine/scene/Component.h"
#include "foundation/collections/Ranges.h"

namespace QuivaneGames {

/// Rests the animator on its object for a random time after each clip. It is enabled while it rests.
class AnimatorController : public engine::Component {
public:
    static void Describe(engine::Type<AnimatorController>& type);

    /// For an animation event at the clip's end.
    void OnAnimEndEvent();
    void OnAnimEndEventSndMsg() { OnAnimEndEvent(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void SetPlaying(bool playing);

    /// Seconds of rest.
    FloatRange _TimeRange;
    /// Otherwise it begins with a rest.
    bool _StartEnabled = false;
    float mTimer = 0;
};

}  // namespace QuivaneGames
