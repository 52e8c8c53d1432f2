#include "ui/keyboard/QzKeyboardInputField.h"

#include "ui/keyboard/QzKeyboard.h"

namespace QuivaneGames::Keyboard {

void QzKeyboardInputField::Describe(engine::Type<QzKeyboardInputField>& type) {
    type.Extends<BaseBehaviour>()
        .Field("assetBundlePath", &QzKeyboardInputField::assetBundlePath)
        .Field("currentInputField", &QzKeyboardInputField::currentInputField);
}

void QzKeyboardInputField::SetupInputField() {
    if (!currentInputField) {
        currentInputField = GetComponent<QzInputField>();
    }
    currentInputField->Options() = {.readOnly = false,
                                    .richText = true,
                                    .richTextEditing = true,
                                    .useDeviceKeyboard = false,
                                    .selectAllOnFocus = false,
                                    .resetOnDeactivation = false,
                                    .restoreOnEscape = false};
}

void QzKeyboardInputField::OnResultScreenLoaded(const engine::Ref<engine::SceneObject>& loaded) {
    keyboardLoadInitiated = false;
    if (const auto keyboard = loaded ? loaded->GetComponent<QzKeyboard>() : nullptr) {
        keyboard->ShowKeyboard(this);
    } else {
        engine::Log::Error("Could not load the keyboard " + assetBundlePath);
    }
}

void QzKeyboardInputField::OnPointerDown(const engine::PointerEvent& /*event*/) {
    if (QzKeyboard::instace) {
        QzKeyboard::instace->ShowKeyboard(this);
    } else if (mSigLoadAssetFromBundle && !std::exchange(keyboardLoadInitiated, true)) {
        mSigLoadAssetFromBundle->Dispatch(assetBundlePath, nullptr, false, 0,
                                          {this, &QzKeyboardInputField::OnResultScreenLoaded});
    }
}

void QzKeyboardInputField::OnCreate() {
    BaseBehaviour::OnCreate();
    SetupInputField();
}

void QzKeyboardInputField::OnDisable() {
    if (QzKeyboard::instace && QzKeyboard::instace->qzKeyboardInputField == this) {
        QzKeyboard::instace->HideKeyboard();
    }
}

}  // namespace QuivaneGames::Keyboard
