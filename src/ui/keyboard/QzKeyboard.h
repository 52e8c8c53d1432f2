#pragma once

#include "engine/animation/Tween.h"
#include "ui/keyboard/HoldableKey.h"

namespace QuivaneGames::Keyboard {

class QzKeyboardInputField;

enum class KeyboardOrientation { Auto, Portrait, Landscape, LandscapeLeft, LandscapeRight };

struct KeyMap {
    static void Describe(engine::Type<KeyMap>& type);

    bool Is(engine::KeyCode key) const { return keyCode == static_cast<int>(key); }

    /// The number of an engine::KeyCode.
    int keyCode = 0;
    std::string keyCharacter;
};

/// The keys of a language.
class QzKeyboardMap : public engine::Asset {
public:
    static void Describe(engine::Type<QzKeyboardMap>& type);

    std::string languageCode;
    std::vector<KeyMap> keyMap;
};

class QzKeyboardKey : public HoldableKey {
public:
    static void Describe(engine::Type<QzKeyboardKey>& type);

    /// Tells the keyboard.
    void OnKeyPressed();
    /// Hears every key of the keyboard, to follow Caps-lock.
    void OnBroadcastKeyMap(const KeyMap& pressed);
    void UpdateKey();

    KeyMap keyMap;
    engine::Ref<engine::Text> keyText;
    /// For a key without a text: shown while caps is on.
    engine::Ref<engine::SceneObject> keyObject;
    bool capsLock = false;
    engine::Ref<engine::Button> keyButton;
    int keyMapIndex = 0;

protected:
    void Strike() override { OnKeyPressed(); }
    void OnEnable() override;
    void OnDisable() override;
};

/// A keyboard that slides up in place of the device's own and types into one field at a time. Num-lock flips
/// between its sections; Caps-lock holds for one key.
class QzKeyboard : public engine::Component {
public:
    /// The one that woke last.
    static inline engine::Ref<QzKeyboard> instace;

    static void Describe(engine::Type<QzKeyboard>& type);

    void ShowKeyboard(const engine::Ref<QzKeyboardInputField>& field);
    void HideKeyboard();
    void OnKeyPressed(const engine::Ref<QzKeyboardKey>& key);
    /// Shows only that child of the panel.
    void ToggleKeyboardSections(int sectionIndex);
    void ConvertKeyboardEventToText(const engine::Ref<QzKeyboardKey>& key);
    bool IsCapsOn() const { return mCapsOn; }

    bool isKeyboardVisible = false;
    float animationTime = 0.25F;
    /// Its children are the sections: letters first, then digits and signs.
    engine::Ref<engine::Transform> panel;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<QzKeyboardInputField> qzKeyboardInputField;
    engine::Ref<QzKeyboardMap> keyboardMap;
    /// With LandscapeLeft or LandscapeRight it takes only that half of a screen that is not upright.
    KeyboardOrientation keyboardOrientation = KeyboardOrientation::Auto;
    engine::Event<KeyMap> broadcastKeyPressedEvent;
    engine::Event<engine::Ref<QzKeyboardKey>> keyPressedEvent;

protected:
    void OnCreate() override;
    void OnEnable() override { keyPressedEvent.Add({this, &QzKeyboard::OnKeyPressed}); }
    void OnDisable() override { keyPressedEvent.Clear(); }

private:
    engine::Routine SlideIn(bool mayNarrow);
    void MoveTo(float alpha, float y);
    void SetSideMargins(float left, float right);
    void PutAway();
    void ReleaseField();
    void Broadcast(const KeyMap& pressed);

    /// For keys that were in a hidden section when it changed.
    bool mCapsOn = false;
    engine::RoutineHandle mSlideIn;
    engine::Tween mFade;
    engine::Tween mSlide;
};

/// Hides the keyboard when its object, such as a background, is pressed.
class QzKeyboardFocusController : public engine::Component, public engine::PointerDownHandler {
public:
    static void Describe(engine::Type<QzKeyboardFocusController>& type);

    void OnPointerDown(const engine::PointerEvent& event) override;

    bool hideKeyboard = true;
};

}  // namespace QuivaneGames::Keyboard
