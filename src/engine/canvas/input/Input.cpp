/*
 * Keeps one shared record of fingers, mouse buttons and keys, and rebuilds its per-frame parts
 * from a batch of reports. Process first ages what the last frame left, then applies the reports
 * in order, each through the overload of Apply for its kind. Finger, hover and wheel reports
 * change the record before they are routed to Pointers, so a handler that asks Input finds its own
 * event already counted. Button, key and character reports change the record and go no further.
 */
#include "engine/canvas/input/Input.h"

#include <set>

#include "engine/canvas/Screen.h"
#include "engine/canvas/input/Pointers.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr float kWheelAxisPerNotch = 0.1F;
/// Two points this close count as one spot.
constexpr float kSpotInches = 0.2F;

/// Keys or buttons.
template <typename T>
struct Switches {
    // Only a real change counts, so a key that repeats while held is not pressed again. A press
    // and release within one frame leave `held` empty but show up in both `pressed` and
    // `released`.
    void Set(T which, bool down) {
        if (down && held.insert(which).second) {
            pressed.insert(which);
        } else if (!down && held.erase(which) > 0) {
            released.insert(which);
        }
    }
    void BeginFrame() {
        pressed.clear();
        released.clear();
    }

    std::set<T> held;
    std::set<T> pressed;
    std::set<T> released;
};

struct InputState {
    std::vector<Touch> touches;
    Switches<MouseButton> buttons;
    Switches<KeyCode> keys;
    std::vector<KeyEvent> keyEvents;
    Vec2 pointerPosition{0};
    float wheelAxis = 0;
    bool multiTouch = true;
    bool textInput = false;

    // Where the newest finger went down. Both its release and the next press are measured against
    // it.
    Vec2 lastPress{0};
    /// Set when the last press ended where it began.
    std::optional<double> lastTapTime;
};

InputState& State() {
    // Never deleted, so that calls made as the process exits still find it.
    static auto* state = new InputState;
    return *state;
}

bool IsOver(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

bool IsAtLastPress(Vec2 position) {
    // At 160 dots an inch the two points may be up to 32 apart.
    return glm::distance(position, State().lastPress) <= kSpotInches * Screen::Dpi();
}

void AddTouch(const report::Finger& finger) {
    InputState& state = State();
    // Any new press uses up the tap, so a tap counts only for the press right after it. The
    // distance test has to come before `lastPress` is overwritten below.
    const auto lastTap = std::exchange(state.lastTapTime, std::nullopt);
    const double sinceTap =
        lastTap && IsAtLastPress(finger.position) ? Time::UnscaledSeconds() - *lastTap : 0;
    state.touches.push_back(
        {finger.id, finger.phase, finger.position, Vec2(0), static_cast<float>(sinceTap)});
    state.lastPress = finger.position;
}

void UpdateTouch(Touch& touch, const report::Finger& finger) {
    // A finger that goes down and moves in one frame stays Began, or readers would miss the press.
    // Ended and Canceled do replace Began.
    if (touch.phase != TouchPhase::Began || finger.phase != TouchPhase::Moved) {
        touch.phase = finger.phase;
    }
    // Adds up over the frame: reports at 14 and 20 after a position of 10 give 4 + 6 = 10.
    touch.delta += finger.position - std::exchange(touch.position, finger.position);
    // The lifting finger is still listed, so a count of 1 means that no other finger was involved
    // in this frame.
    if (finger.phase == TouchPhase::Ended && Input::TouchCount() == 1 && IsAtLastPress(finger.position)) {
        State().lastTapTime = Time::UnscaledSeconds();
    }
}

void BeginFrame() {
    InputState& state = State();
    // Lifted fingers have now been listed for the frame in which they ended. The others rest until
    // a report says otherwise.
    std::erase_if(state.touches, IsOver);
    for (Touch& touch : state.touches) {
        touch = {touch.id, TouchPhase::Stationary, touch.position, Vec2(0), Time::UnscaledDelta()};
    }
    state.buttons.BeginFrame();
    state.keys.BeginFrame();
    state.keyEvents.clear();
    state.wheelAxis = 0;
}

void AddKeyEvent(KeyCode key, char32_t character) {
    // Modifiers are read from the held keys, not from the report.
    const auto either = [](KeyCode left, KeyCode right) {
        return Input::IsKeyHeld(left) || Input::IsKeyHeld(right);
    };
    State().keyEvents.push_back({key, character, either(KeyCode::LeftShift, KeyCode::RightShift),
                                 either(KeyCode::LeftControl, KeyCode::RightControl),
                                 either(KeyCode::LeftAlt, KeyCode::RightAlt)});
}

/// Whether `next` makes `current` pointless: a mouse reports many positions a frame, and each costs a hit
/// test.
bool Supersedes(const InputReport& next, const InputReport& current) {
    const auto* move = std::get_if<report::Finger>(&current);
    const auto* nextMove = std::get_if<report::Finger>(&next);
    if (move != nullptr && nextMove != nullptr) {
        // Only neighbouring moves of one finger merge, so a press or release is never skipped. No
        // distance is lost, as the delta is measured from the last position applied.
        return move->id == nextMove->id && move->phase == TouchPhase::Moved &&
               nextMove->phase == TouchPhase::Moved;
    }
    return std::holds_alternative<report::Hover>(current) && std::holds_alternative<report::Hover>(next);
}

}  // namespace

const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

bool Input::IsMultiTouchEnabled() {
    return State().multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    State().multiTouch = enabled;
}

Vec2 Input::PointerPosition() {
    return State().pointerPosition;
}

bool Input::IsButtonHeld(MouseButton button) {
    return State().buttons.held.contains(button);
}

bool Input::WasButtonPressed(MouseButton button) {
    return State().buttons.pressed.contains(button);
}

bool Input::WasButtonReleased(MouseButton button) {
    return State().buttons.released.contains(button);
}

float Input::WheelAxis() {
    return State().wheelAxis;
}

bool Input::IsKeyHeld(KeyCode key) {
    return State().keys.held.contains(key);
}

bool Input::WasKeyPressed(KeyCode key) {
    return State().keys.pressed.contains(key);
}

bool Input::WasKeyReleased(KeyCode key) {
    return State().keys.released.contains(key);
}

bool Input::WasAnythingPressed() {
    return !State().keys.pressed.empty() || !State().buttons.pressed.empty() ||
           std::ranges::any_of(Touches(),
                               [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
}

const std::vector<KeyEvent>& Input::KeyEvents() {
    return State().keyEvents;
}

bool Input::IsTextInputActive() {
    return State().textInput;
}

void Input::SetTextInputActive(bool active) {
    State().textInput = active;
}

void Input::Process(const std::vector<InputReport>& reports) {
    // Needed even without reports, or the last frame's presses and releases would be seen again.
    BeginFrame();
    for (std::size_t index = 0; index < reports.size(); ++index) {
        if (index + 1 == reports.size() || !Supersedes(reports[index + 1], reports[index])) {
            std::visit([](const auto& report) { Apply(report); }, reports[index]);
        }
    }
}

void Input::CancelAll() {
    // Works on a copy, as Apply changes the listed touches and runs handlers. Touches that already
    // ended are ignored there.
    for (const Touch& touch : std::vector(Touches())) {
        Apply(report::Finger{touch.id, TouchPhase::Canceled, touch.position});
    }
    // Drops the pressed and released sets too, so what was held goes up without being reported as
    // released.
    State().buttons = {};
    State().keys = {};
}

void Input::Apply(const report::Finger& finger) {
    InputState& state = State();
    const auto isDown = [](const Touch& touch) { return !IsOver(touch); };
    // A lifted finger stays listed until the next frame, so its id may return beside it. Only the
    // touch that is still down may match.
    const auto known = std::ranges::find_if(
        state.touches, [&](const Touch& touch) { return touch.id == finger.id && isDown(touch); });
    const auto first = std::ranges::find_if(state.touches, isDown);
    // Also true for a new finger when none is down, as both searches then end at the end of the
    // list. It must be worked out before AddTouch, which can invalidate the iterators.
    const bool isFirst = known == first;
    const bool begins = finger.phase == TouchPhase::Began;
    // Drops a second Began for a finger that is down and any other phase for an unknown one. A
    // finger refused here is never listed, so its later reports are dropped as well.
    if (begins == (known != state.touches.end()) || (begins && !isFirst && !state.multiTouch)) {
        return;
    }
    if (begins) {
        AddTouch(finger);
    } else {
        UpdateTouch(*known, finger);
    }
    if (isFirst) {
        state.pointerPosition = finger.position;
    }
    // Left is held while any finger is down, so it is released only when the last one lifts.
    state.buttons.Set(MouseButton::Left, std::ranges::any_of(state.touches, isDown));
    Pointers::Route(finger);
}

void Input::Apply(const report::Hover& hover) {
    // While a finger is down, its own reports move the pointer.
    if (!IsButtonHeld(MouseButton::Left)) {
        State().pointerPosition = hover.position;
        Pointers::Route(hover);
    }
}

void Input::Apply(const report::Wheel& wheel) {
    State().wheelAxis += wheel.notches.y * kWheelAxisPerNotch;
    Pointers::Route(wheel, PointerPosition());
}

void Input::Apply(const report::Button& button) {
    State().buttons.Set(button.button, button.down);
}

void Input::Apply(const report::Key& key) {
    // Comes before the event is made, so that Shift going down already has `shift` set. A repeat
    // changes nothing here but still adds a key event.
    State().keys.Set(key.key, key.down);
    if (key.down) {
        AddKeyEvent(key.key, 0);
    }
}

void Input::Apply(const report::Character& typed) {
    AddKeyEvent(KeyCode::None, typed.character);
}

}  // namespace engine
