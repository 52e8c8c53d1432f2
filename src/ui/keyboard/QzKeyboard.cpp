#include "ui/keyboard/QzKeyboard.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Screen.h"
#include "engine/controls/Button.h"
#include "engine/text/Text.h"
#include "foundation/text/Strings.h"
#include "ui/keyboard/QzKeyboardInputField.h"

namespace QuivaneGames::Keyboard {
namespace {

using engine::KeyCode;

engine::KeyEvent EventOf(const QzKeyboardKey& key) {
    const auto code = static_cast<KeyCode>(key.keyMap.keyCode);
    switch (code) {
        case KeyCode::Numlock:
        case KeyCode::CapsLock:
            return {};
        case KeyCode::Return:
            return {code, U'\n'};
        case KeyCode::Backspace:
            return {code};
        default:
            return {code, CharacterOf(key.keyMap.keyCharacter, key.capsLock)};
    }
}

bool IsScreenUpright() {
    const engine::ScreenOrientation orientation = engine::Screen::Orientation();
    return orientation == engine::ScreenOrientation::Portrait ||
           orientation == engine::ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

void KeyMap::Describe(engine::Type<KeyMap>& type) {
    type.Field("keyCode", &KeyMap::keyCode).Field("keyCharacter", &KeyMap::keyCharacter);
}

void QzKeyboardMap::Describe(engine::Type<QzKeyboardMap>& type) {
    type.Field("languageCode", &QzKeyboardMap::languageCode).Field("keyMap", &QzKeyboardMap::keyMap);
}

void QzKeyboardKey::Describe(engine::Type<QzKeyboardKey>& type) {
    type.Extends<HoldableKey>()
        .Field("keyMap", &QzKeyboardKey::keyMap)
        .Field("keyText", &QzKeyboardKey::keyText)
        .Field("keyObject", &QzKeyboardKey::keyObject)
        .Field("capsLock", &QzKeyboardKey::capsLock)
        .Field("keyButton", &QzKeyboardKey::keyButton)
        .Field("keyMapIndex", &QzKeyboardKey::keyMapIndex)
        .Method("OnKeyPressed", &QzKeyboardKey::OnKeyPressed);
}

void QzKeyboardKey::OnKeyPressed() {
    if (QzKeyboard::instace) {
        QzKeyboard::instace->keyPressedEvent.Invoke(this);
    }
}

void QzKeyboardKey::OnBroadcastKeyMap(const KeyMap& pressed) {
    if (pressed.Is(KeyCode::CapsLock)) {
        capsLock = !capsLock;
    }
    UpdateKey();
}

void QzKeyboardKey::UpdateKey() {
    if (keyText) {
        keyText->SetText(capsLock ? Strings::ToUpper(keyMap.keyCharacter)
                                  : Strings::ToLower(keyMap.keyCharacter));
    } else if (keyObject) {
        keyObject->SetActive(capsLock);
    }
}

void QzKeyboardKey::OnEnable() {
    HoldableKey::OnEnable();
    if (QzKeyboard::instace) {
        QzKeyboard::instace->broadcastKeyPressedEvent.Add({this, &QzKeyboardKey::OnBroadcastKeyMap});
        capsLock = QzKeyboard::instace->IsCapsOn();
    }
    UpdateKey();
}

void QzKeyboardKey::OnDisable() {
    HoldableKey::OnDisable();
    if (QzKeyboard::instace) {
        QzKeyboard::instace->broadcastKeyPressedEvent.Remove({this, &QzKeyboardKey::OnBroadcastKeyMap});
    }
}

void QzKeyboard::Describe(engine::Type<QzKeyboard>& type) {
    type.Extends<engine::Component>()
        .Field("isKeyboardVisible", &QzKeyboard::isKeyboardVisible)
        .Field("animationTime", &QzKeyboard::animationTime)
        .Field("panel", &QzKeyboard::panel)
        .Field("canvasGroup", &QzKeyboard::canvasGroup)
        .Field("keyboardMap", &QzKeyboard::keyboardMap)
        .Field("keyboardOrientation", &QzKeyboard::keyboardOrientation)
        .Field("broadcastKeyPressedEvent", &QzKeyboard::broadcastKeyPressedEvent)
        .Field("keyPressedEvent", &QzKeyboard::keyPressedEvent)
        .Method("HideKeyboard", &QzKeyboard::HideKeyboard)
        .Method("ToggleKeyboardSections", &QzKeyboard::ToggleKeyboardSections);
}

void QzKeyboard::OnCreate() {
    // Two fields that are tapped during the first load each bring a keyboard; nobody could hide the earlier
    // one.
    if (const engine::Ref<QzKeyboard> earlier = std::exchange(instace, this)) {
        earlier->ReleaseField();
        engine::Destroy(earlier->Owner());
    }
}

void QzKeyboard::ShowKeyboard(const engine::Ref<QzKeyboardInputField>& field) {
    if (qzKeyboardInputField != field) {
        ReleaseField();
    }
    qzKeyboardInputField = field;
    Owner()->SetActive(true);
    if (!std::exchange(isKeyboardVisible, true)) {
        // A slide out may still be running, whose end would put the keyboard away.
        mSlide.Stop();
        mSlideIn = StartRoutine(SlideIn(!IsScreenUpright()));
    }
}

void QzKeyboard::HideKeyboard() {
    ReleaseField();
    isKeyboardVisible = false;
    mSlideIn.Stop();
    if (panel) {
        MoveTo(0, -panel->Size().y);
        mSlide.Then({this, &QzKeyboard::PutAway});
    }
}

void QzKeyboard::OnKeyPressed(const engine::Ref<QzKeyboardKey>& key) {
    Broadcast(key->keyMap);
    if (qzKeyboardInputField) {
        ConvertKeyboardEventToText(key);
    }
    if (key->keyMap.Is(KeyCode::Numlock)) {
        ToggleKeyboardSections(panel->Child(1)->Owner()->IsActiveSelf() ? 0 : 1);
    }
    if (key->capsLock && !key->keyMap.Is(KeyCode::CapsLock)) {
        Broadcast({static_cast<int>(KeyCode::CapsLock)});
    }
}

void QzKeyboard::ToggleKeyboardSections(int sectionIndex) {
    for (int index = 0; index < panel->ChildCount(); ++index) {
        panel->Child(index)->Owner()->SetActive(index == sectionIndex);
    }
}

void QzKeyboard::ConvertKeyboardEventToText(const engine::Ref<QzKeyboardKey>& key) {
    QzInputField& field = *qzKeyboardInputField->currentInputField;
    const bool submits =
        key->keyMap.Is(KeyCode::Return) && field.GetLineType() != engine::LineType::MultiLineNewline;
    field.Activate();
    field.ProcessKey(EventOf(*key));
    if (submits) {
        HideKeyboard();
    }
}

engine::Routine QzKeyboard::SlideIn(bool mayNarrow) {
    SetSideMargins(0, 0);
    if (mayNarrow) {
        // By then the canvas has the size of the screen.
        co_await engine::EndOfFrame();
        const float half = panel->Size().x / 2;
        SetSideMargins(keyboardOrientation == KeyboardOrientation::LandscapeRight ? half : 0,
                       keyboardOrientation == KeyboardOrientation::LandscapeLeft ? half : 0);
    }
    MoveTo(1, 0);
}

void QzKeyboard::MoveTo(float alpha, float y) {
    mFade.Stop();
    mSlide.Stop();
    mFade = engine::Tween::Fade(canvasGroup, alpha, animationTime).Eased(engine::Ease::InOutSine);
    mSlide = engine::Tween::SlideY(panel, y, animationTime).Eased(engine::Ease::InOutSine);
}

void QzKeyboard::SetSideMargins(float left, float right) {
    panel->SetOffsets({left, panel->OffsetMin().y}, {-right, panel->OffsetMax().y});
}

void QzKeyboard::PutAway() {
    SetSideMargins(0, 0);
    Owner()->SetActive(false);
}

void QzKeyboard::ReleaseField() {
    const auto released = std::exchange(qzKeyboardInputField, nullptr);
    if (const auto field = released ? released->currentInputField : nullptr) {
        field->Deactivate();
        field->ReleaseSelection();
        field->HideCaret();
    }
}

void QzKeyboard::Broadcast(const KeyMap& pressed) {
    mCapsOn = mCapsOn != pressed.Is(KeyCode::CapsLock);
    broadcastKeyPressedEvent.Invoke(pressed);
}

void QzKeyboardFocusController::Describe(engine::Type<QzKeyboardFocusController>& type) {
    type.Extends<engine::Component>().Field("hideKeyboard", &QzKeyboardFocusController::hideKeyboard);
}

void QzKeyboardFocusController::OnPointerDown(const engine::PointerEvent& /*event*/) {
    if (QzKeyboard::instace && hideKeyboard) {
        QzKeyboard::instace->HideKeyboard();
    }
}

}  // namespace QuivaneGames::Keyboard
