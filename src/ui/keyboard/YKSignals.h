#pragma once

#include "engine/canvas/layout/Layout.h"
#include "ioc/Signal.h"

// The framework binds none of these: a game that wants the YK keyboard binds all seven. Without them the
// keyboard stays hidden.

namespace QuivaneGames::Keyboard {

class YKInputField;

/// Also the index of the keyboard's panel.
enum class KeyboardType { Standard, Num, Alphabet };

/// A field asks for a panel at a place on the screen.
struct SigShowKeyboard : Signal<engine::Ref<YKInputField>, KeyboardType, engine::Alignment> {};
struct SigHideKeyboard : Signal<> {};
/// The keyboard has opened; every key starts afresh.
struct SigOnShowKeyboard : Signal<> {};

// Whether capitals, digits or signs are on now.
struct SigOnShiftKeyPress : Signal<bool> {};
struct SigOnNumKeyPress : Signal<bool> {};
struct SigOnSpecialKeyPress : Signal<bool> {};

/// A key that types has been clicked.
struct SigOnKeyPress : Signal<> {};

}  // namespace QuivaneGames::Keyboard
