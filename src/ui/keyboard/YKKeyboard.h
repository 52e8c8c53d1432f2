#pragma once

#include "ioc/Subscriptions.h"
#include "ui/core/UiMenu.h"
#include "ui/keyboard/YKSignals.h"

namespace QuivaneGames::Keyboard {

/// A keyboard screen with a panel for each KeyboardType, which fields ask for by signal. It has to be in the
/// scene beforehand ("ykkeyboard/PfUiYKKeyboard"), and hides itself on its first frame.
class YKKeyboard : public UiMenu {
public:
    static inline engine::Ref<YKKeyboard> pInstance;
    /// The field that is being typed into.
    static inline engine::Ref<YKInputField> mlastSelected;
    static inline bool _IsKeyboardOpen = false;

    static void Describe(engine::Type<YKKeyboard>& type);

    /// What the open panel covers; empty while the keyboard is hidden.
    static engine::Ref<engine::Transform> KeyboardRect();

    /// A type without a panel is logged.
    void ShowKeyboard(const engine::Ref<YKInputField>& field, KeyboardType type, engine::Alignment anchor);
    /// Also takes the focus from the field, so that the next tap on it opens the keyboard again.
    void Hidekeyboard();
    void HideAllKeyboard();
    void SetCurrentInputField(const engine::Ref<YKInputField>& field);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    InjectSignal<SigShowKeyboard> mSigShowKeyboard{this};
    InjectSignal<SigHideKeyboard> mSigHideKeyboard{this};
    InjectSignal<SigOnShowKeyboard> mSigOnShowKeyboard{this};
    Subscriptions mSubscriptions;
    /// Each has a grid layout, which places its one child.
    std::vector<engine::Ref<engine::SceneObject>> mKeyboardPanel;
    engine::Ref<engine::SceneObject> mActiveKeyboard;
};

/// A plain list screen to try fields on.
class KeyboardDemo : public UiMenu {};

}  // namespace QuivaneGames::Keyboard
