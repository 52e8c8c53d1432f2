#include "ui/keyboard/HoldableKey.h"

#include <map>

#include "foundation/text/Strings.h"

namespace QuivaneGames::Keyboard {

void HoldableKey::Describe(engine::Type<HoldableKey>& type) {
    type.Extends<UiItem>().Field("_ProcessEventOnHoldDown", &HoldableKey::_ProcessEventOnHoldDown);
}

void HoldableKey::OnPointerDown(const engine::PointerEvent& event) {
    UiItem::OnPointerDown(event);
    if (std::exchange(mIsPressed, true)) {
        return;
    }
    // The last press may still be waiting, and would take this one for its own.
    mRepeat.Stop();
    Strike();
    if (_ProcessEventOnHoldDown && IsRunning()) {
        mRepeat = StartRoutine(Repeat());
    }
}

void HoldableKey::OnPointerUp(const engine::PointerEvent& event) {
    UiItem::OnPointerUp(event);
    mIsPressed = false;
}

void HoldableKey::OnEnable() {
    UiItem::OnEnable();
    mIsPressed = false;
}

engine::Routine HoldableKey::Repeat() {
    co_await engine::WaitSeconds(0.5F);
    while (mIsPressed) {
        co_await engine::WaitSeconds(0.1F);
        Strike();
    }
}

char32_t CharacterOf(std::string_view text, bool capital) {
    return Strings::ToCodePoints(capital ? Strings::ToUpper(text) : Strings::ToLower(text))[0];
}

engine::KeyEvent ParseKey(std::string_view name, bool capital) {
    using engine::KeyCode;
    static const std::map<std::string, engine::KeyEvent> kNamed{{"backspace", {KeyCode::Backspace}},
                                                                {"delete", {KeyCode::Delete}},
                                                                {"return", {KeyCode::Return, U'\n'}},
                                                                {"space", {KeyCode::Space, U' '}},
                                                                {"escape", {KeyCode::Escape}},
                                                                {"tab", {KeyCode::Tab, U'\t'}},
                                                                {"left", {KeyCode::LeftArrow}},
                                                                {"right", {KeyCode::RightArrow}},
                                                                {"up", {KeyCode::UpArrow}},
                                                                {"down", {KeyCode::DownArrow}},
                                                                {"home", {KeyCode::Home}},
                                                                {"end", {KeyCode::End}}};
    if (Strings::ToCodePoints(name).size() == 1) {
        const char32_t small = CharacterOf(name, false);
        return {small < U'\x7F' ? static_cast<KeyCode>(small) : KeyCode::None, CharacterOf(name, capital)};
    }
    const auto found = kNamed.find(Strings::ToLower(name));
    return found == kNamed.end() ? engine::KeyEvent() : found->second;
}

}  // namespace QuivaneGames::Keyboard
