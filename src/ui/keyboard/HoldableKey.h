#pragma once

#include "engine/canvas/input/Input.h"
#include "ui/core/UiItem.h"

namespace QuivaneGames::Keyboard {

/// What the keys of both keyboards share: they act when they go down, and may repeat while they are held.
class HoldableKey : public UiItem {
public:
    static void Describe(engine::Type<HoldableKey>& type);

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    /// Repeats after 0.6 s, and then ten times a second.
    bool _ProcessEventOnHoldDown = false;

protected:
    virtual void Strike() = 0;
    void OnEnable() override;

private:
    engine::Routine Repeat();

    bool mIsPressed = false;
    engine::RoutineHandle mRepeat;
};

/// The first character of the text, in capitals or in small letters; 0 for an empty text.
char32_t CharacterOf(std::string_view text, bool capital);

/// The event of a key with a name such as "backspace", "space", "return" or "left", or of one character. Any
/// other text gives an empty event.
engine::KeyEvent ParseKey(std::string_view name, bool capital = false);

}  // namespace QuivaneGames::Keyboard
