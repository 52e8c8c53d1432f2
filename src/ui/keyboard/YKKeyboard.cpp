#include "ui/keyboard/YKKeyboard.h"

#include "engine/canvas/layout/LayoutGroup.h"
#include "ui/keyboard/YKInputField.h"

namespace QuivaneGames::Keyboard {

void YKKeyboard::Describe(engine::Type<YKKeyboard>& type) {
    type.Extends<UiMenu>()
        .Field("mKeyboardPanel", &YKKeyboard::mKeyboardPanel)
        .Method("Hidekeyboard", &YKKeyboard::Hidekeyboard);
}

engine::Ref<engine::Transform> YKKeyboard::KeyboardRect() {
    return pInstance && pInstance->mActiveKeyboard ? pInstance->mActiveKeyboard->GetTransform()->Child(0)
                                                   : nullptr;
}

void YKKeyboard::ShowKeyboard(const engine::Ref<YKInputField>& field, KeyboardType type,
                              engine::Alignment anchor) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= mKeyboardPanel.size() || !mKeyboardPanel[index]) {
        engine::Log::Error(Format("{0} has no panel {1}", Name(), type));
        return;
    }
    Show();
    HideAllKeyboard();
    const engine::Ref<engine::SceneObject>& panel = mKeyboardPanel[index];
    panel->SetActive(true);
    panel->GetComponent<engine::GridLayout>()->SetAlignment(anchor);
    DispatchIfBound(mSigOnShowKeyboard);
    _IsKeyboardOpen = true;
    mActiveKeyboard = panel;
    SetCurrentInputField(field);
}

void YKKeyboard::Hidekeyboard() {
    if (mlastSelected && engine::Focus::Selected() == mlastSelected->Owner()) {
        engine::Focus::Select(nullptr);
    }
    SetCurrentInputField(nullptr);
    HideAllKeyboard();
    Hide();
}

void YKKeyboard::HideAllKeyboard() {
    for (const engine::Ref<engine::SceneObject>& panel : mKeyboardPanel) {
        if (panel) {
            panel->SetActive(false);
        }
    }
    _IsKeyboardOpen = false;
    mActiveKeyboard = nullptr;
}

void YKKeyboard::SetCurrentInputField(const engine::Ref<YKInputField>& field) {
    if (mlastSelected == field) {
        return;
    }
    if (mlastSelected) {
        mlastSelected->OnFocusRemoveFromthisField();
    }
    mlastSelected = field;
    if (field) {
        field->OnFocusthisField();
    }
}

void YKKeyboard::OnCreate() {
    UiMenu::OnCreate();
    pInstance = this;
}

void YKKeyboard::OnStart() {
    UiMenu::OnStart();
    HideAllKeyboard();
    mSubscriptions.Add(mSigShowKeyboard, {this, &YKKeyboard::ShowKeyboard});
    mSubscriptions.Add(mSigHideKeyboard, {this, &YKKeyboard::Hidekeyboard});
    Hide();
}

void YKKeyboard::OnDestroy() {
    mSubscriptions.Clear();
    UiMenu::OnDestroy();
}

}  // namespace QuivaneGames::Keyboard
