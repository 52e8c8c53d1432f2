#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace engine {

class Component;

/// The points of a frame at which other parts of the engine do their work, in this order.
enum class Phase {
    /// Before any component: platform events, pointer input, finished requests and loads.
    Input,
    /// After updates, delayed calls and routines: tweens, animators, particles, sound.
    Animate,
    /// After late updates and pending destruction.
    Layout,
    Draw,
};

/// The frame loop, without any notion of a window or of pacing.
class Runtime {
public:
    /// Runs one frame at the clock's present time. Does nothing while paused.
    static void RunFrame();
    static Event<>& On(Phase phase);

    /// Runs `task` on the main thread at the start of the next frame. Safe on any thread.
    static void Post(std::function<void()> task);

    /// Asks for the next frame to follow at once, because a local load is waiting for it.
    static void Hurry();
    static bool IsHurried();

    /// Each tells the components of a change only, so that pause and resume always alternate.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static bool IsPaused();
    static bool IsFocused();

    static void NotifyLowMemory();
    /// For listeners that are not components.
    static Event<>& LowMemory();
    /// For listeners that are not components: true on the way to the background, false on the way back.
    static Event<bool>& PauseChanged();

    /// Tells the components, then destroys the scene. Call it between frames.
    static void Quit();

private:
    friend class Component;

    static void Track(Component& component);
    static void QueueStart(Component& component);
    static void StartQueued();
    static void UpdateAll(void (Component::*hook)());
    static void Broadcast(const std::function<void(Component&)>& hook);
    static void FinishFrame();
};

}  // namespace engine
