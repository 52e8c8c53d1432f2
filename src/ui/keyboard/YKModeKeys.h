#pragma once

#include "ioc/Subscriptions.h"
#include "ui/core/UiItem.h"
#include "ui/keyboard/YKSignals.h"

// The parts of the YK keyboard that switch it instead of typing.

namespace QuivaneGames::Keyboard {

/// A part that starts afresh on its first frame and whenever the keyboard opens.
class ModeItem : public UiItem {
public:
    virtual void Reset() = 0;

protected:
    void OnStart() override;
    void OnDestroy() override;

    InjectSignal<SigOnNumKeyPress> mSigOnNumKeyPress{this};
    Subscriptions mSubscriptions;

private:
    InjectSignal<SigOnShowKeyboard> mSigOnShowKeyboard{this};
};

/// Taps cycle through small letters, one capital and caps lock; a long press locks. While digits are on, it
/// switches between them and the signs instead.
class ShiftKey : public ModeItem {
public:
    static constexpr float longPressTime = 0.5F;

    static void Describe(engine::Type<ShiftKey>& type);

    void Reset() override;
    /// Announces the state that the key is in.
    void OnKeyClick();
    void UpdateUI();
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    void OnStart() override;

private:
    /// Also the index into `mShiftSprites`.
    enum State { kSmall, kOneCapital, kCapsLock, kStateCount };

    void OnKeyPress();
    void OnNumKeyPress(bool digits);

    bool mIsNumOn = false;
    bool mIsSpecialCharOn = false;
    int mclickcount = kOneCapital;
    double mHoldbuttonTime = 0;
    InjectSignal<SigOnShiftKeyPress> mSigOnShiftKeyPress{this};
    InjectSignal<SigOnSpecialKeyPress> mSigOnSpecialKeyPress{this};
    InjectSignal<SigOnKeyPress> mSigOnKeyPress{this};
    std::vector<engine::Ref<engine::Sprite>> mShiftSprites;
    engine::Ref<engine::Text> mText;
    engine::Ref<engine::Image> mImage;
};

/// Switches between letters and digits.
class NumKey : public ModeItem {
public:
    void Reset() override { SetDigits(false); }
    void Press();

protected:
    void OnStart() override;

private:
    void SetDigits(bool on);

    bool isNumOn = false;
};

/// Shows the rows of letters, of digits or of signs.
class NumSpecialCharHolder : public ModeItem {
public:
    static void Describe(engine::Type<NumSpecialCharHolder>& type);

    void Reset() override { OnNumKeyPress(false); }
    void OnNumKeyPress(bool digits) { ShowOnly(digits ? NumContainer : AlphabetContainer); }
    void OnSpecialCharKeyPress(bool signs);

    engine::Ref<engine::SceneObject> AlphabetContainer;
    engine::Ref<engine::SceneObject> NumContainer;
    /// May be left out.
    engine::Ref<engine::SceneObject> SpecialCharContainer;

protected:
    void OnStart() override;

private:
    void ShowOnly(const engine::Ref<engine::SceneObject>& shown);

    InjectSignal<SigOnSpecialKeyPress> mSigOnSpecialKeyPress{this};
};

/// Closes the keyboard.
class DoneKey : public UiItem {
public:
    void OnClicked() override;

private:
    InjectSignal<SigHideKeyboard> mSigHideKeyboard{this};
};

}  // namespace QuivaneGames::Keyboard
