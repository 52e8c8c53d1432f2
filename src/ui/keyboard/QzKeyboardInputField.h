#pragma once

#include "app/BaseBehaviour.h"
#include "content/ContentSignals.h"
#include "engine/controls/InputField.h"

namespace QuivaneGames::Keyboard {

/// An input field whose caret the keyboard can take away.
class QzInputField : public engine::InputField {
public:
    const std::string& ID() const { return mID; }
    void SetID(const std::string& id) { mID = id; }
    void UpdateID(const std::string& id) { SetID(id); }

    void HideCaret() { StopCaretBlink(); }

private:
    std::string mID;
};

/// Has the QzInputField on its object typed into with the QzKeyboard, which the first tap loads.
class QzKeyboardInputField : public BaseBehaviour, public engine::PointerDownHandler {
public:
    static void Describe(engine::Type<QzKeyboardInputField>& type);

    /// Keeps the device's keyboard away from the field.
    void SetupInputField();
    /// Without a keyboard, the next tap tries the load again.
    void OnResultScreenLoaded(const engine::Ref<engine::SceneObject>& loaded);
    void OnPointerDown(const engine::PointerEvent& event) override;

    std::string assetBundlePath = "qzkeyboard/QzKeybaord";
    engine::Ref<QzInputField> currentInputField;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    InjectSignal<SigLoadAssetFromBundle> mSigLoadAssetFromBundle{this};
    bool keyboardLoadInitiated = false;
};

}  // namespace QuivaneGames::Keyboard
