#pragma once

#include "engine/canvas/Screen.h"
#include "engine/canvas/input/Input.h"
#include "engine/core/Time.h"

#include <deque>

namespace engine {

class DrawList;

/// What happens to the application as a whole.
enum class SystemEvent {
    EnterBackground,
    EnterForeground,
    GainFocus,
    LoseFocus,
    LowMemory,
    /// What was on the screen is gone and must be drawn again.
    Exposed,
    Quit
};

using PlatformEvent = std::variant<InputReport, SystemEvent>;

/// What the engine needs of a system: a surface, input and time.
class Platform {
public:
    virtual ~Platform() = default;

    /// Queues an event as though the system had sent it. Main thread only.
    void Post(const PlatformEvent& event) { mEvents.push_back(event); }
    /// Queues a press and a release at a screen point; they arrive in two frames.
    void PostTap(Vec2 point);
    /// The events of one frame. A finger or key changes at most once in it, so that no quick tap goes unseen.
    std::vector<PlatformEvent> TakeEvents();

    virtual const Clock& GetClock() const = 0;
    /// Returns when the clock's monotonic reading has reached `time`.
    virtual void WaitUntil(double time) = 0;
    /// Whether time passes only by waiting, so that no wait may be left out.
    virtual bool IsStepped() const { return false; }

    virtual Display GetDisplay() const = 0;
    /// False when nobody sees the frames, so that they need not be drawn.
    virtual bool ShowsFrames() const = 0;
    virtual void Present(const DrawList& list) = 0;
    virtual bool HasSound() const { return false; }

    virtual void SetOrientation(ScreenOrientation /*orientation*/) {}
    virtual void SetKeepAwake(bool /*keepAwake*/) {}
    virtual void SetTextInput(bool /*active*/) {}

protected:
    /// Posts what the system has sent since the last call.
    virtual void CollectEvents() {}

private:
    std::deque<PlatformEvent> mEvents;
};

}  // namespace engine
