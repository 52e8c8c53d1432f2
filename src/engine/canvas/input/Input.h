#pragma once

#include "engine/canvas/input/KeyCode.h"
#include "engine/core/Math.h"

#include <variant>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen, as of this frame.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    /// The movement in this frame.
    Vec2 delta{0};
    /// Real seconds since the last frame. For a new finger: since a tap on the same spot, or 0 without one.
    float deltaTime = 0;
};

/// A key going down or repeating, or a character being typed. A keyboard sends the two apart.
struct KeyEvent {
    KeyCode key = KeyCode::None;
    char32_t character = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

/// The left button is the first finger.
enum class MouseButton { Left, Right, Middle };

/// What the platform reports. Positions are screen points.
namespace report {

struct Finger {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
};

/// The mouse moved with no finger down.
struct Hover {
    Vec2 position{0};
};

struct Wheel {
    Vec2 notches{0};
};

struct Button {
    MouseButton button = MouseButton::Middle;
    bool down = false;
};

struct Key {
    KeyCode key = KeyCode::None;
    bool down = false;
};

struct Character {
    char32_t character = 0;
};

}  // namespace report

using InputReport = std::variant<report::Finger, report::Hover, report::Wheel, report::Button, report::Key,
                                 report::Character>;

/// The state of fingers, mouse and keys in this frame.
class Input {
public:
    /// In the order they went down; one that lifted is still listed in that frame.
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    /// When off, a finger that goes down beside another is ignored.
    static bool IsMultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    /// Where the first finger or the mouse was last seen.
    static Vec2 PointerPosition();
    static bool IsButtonHeld(MouseButton button);
    static bool WasButtonPressed(MouseButton button);
    static bool WasButtonReleased(MouseButton button);
    /// The wheel's turn in this frame: 0.1 a notch, positive away from the user.
    static float WheelAxis();

    static bool IsKeyHeld(KeyCode key);
    static bool WasKeyPressed(KeyCode key);
    static bool WasKeyReleased(KeyCode key);
    /// Whether any key, button or finger went down in this frame.
    static bool WasAnythingPressed();
    static const std::vector<KeyEvent>& KeyEvents();

    /// Whether the device's own keyboard is wanted.
    static bool IsTextInputActive();
    static void SetTextInputActive(bool active);

    /// For the application: starts a frame with these reports and delivers their pointer events.
    static void Process(const std::vector<InputReport>& reports);
    /// Lets go of everything without a click, as when the application leaves the screen.
    static void CancelAll();

private:
    static void Apply(const report::Finger& finger);
    static void Apply(const report::Hover& hover);
    static void Apply(const report::Wheel& wheel);
    static void Apply(const report::Button& button);
    static void Apply(const report::Key& key);
    static void Apply(const report::Character& typed);
};

}  // namespace engine
