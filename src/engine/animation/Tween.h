#pragma once

#include <functional>
#include <memory>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasGroup;
class Transform;

enum class Ease { Linear, OutQuad, InOutSine };

/// A change over time that runs by itself, in scaled time, also on an inactive object. It ends, without
/// completing, when its target is destroyed. The value names the change; dropping it stops nothing.
///
///     mSlide = Tween::SlideY(panel, 0, 0.3F).Eased(Ease::InOutSine).Then({this, &Drawer::OnOpen});
class Tween {
public:
    Tween() = default;

    /// Calls `apply` every frame with the eased progress, from 0 to 1.
    static Tween Run(const Ref<Object>& target, float seconds, std::function<void(float)> apply);
    static Tween Fade(const Ref<CanvasGroup>& group, float alpha, float seconds);
    /// These three change the anchored position.
    static Tween Slide(const Ref<Transform>& transform, Vec2 position, float seconds);
    static Tween SlideX(const Ref<Transform>& transform, float x, float seconds);
    static Tween SlideY(const Ref<Transform>& transform, float y, float seconds);
    static Tween Scale(const Ref<Transform>& transform, Vec3 scale, float seconds);
    /// Runs in real time.
    static Tween DelayedCall(float seconds, Callback<> call);

    /// Ends every tween where it is, without completing it.
    static void StopAll();

    /// The default is Ease::OutQuad.
    const Tween& Eased(Ease ease) const;
    const Tween& InRealTime() const;
    /// Calls back when the tween has run to its end.
    const Tween& Then(Callback<> done) const;

    bool IsRunning() const;
    void Stop() const;

private:
    struct State;

    static std::vector<std::shared_ptr<State>>& Running();
    static Tween Start(State state);
    static void StepAll();

    std::weak_ptr<State> mState;
};

}  // namespace engine
