#pragma once

#include "ui/core/ScreenSignals.h"
#include "ui/core/UiBase.h"

namespace QuivaneGames::UI {
class UiToggleItem;
}

namespace KestwoldGames {

/// The switches for sound, music and vibration. `SigShowSettings` opens the panel.
class UiSettings : public UiBase {
public:
    static void Describe(engine::Type<UiSettings>& type);

    /// Also dispatches `SigSettingsHidden`, when the panel was open.
    void Hide() override;

    virtual void OnSoundToggle(bool isOn);
    virtual void OnVibrationToggle(bool isOn);
    virtual void OnMusicToggle(bool isOn);
    virtual void OnReportAProblemBtnClicked() {}

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Ref<UiToggleItem> _BtnSound;
    engine::Ref<UiToggleItem> _BtnVibrate;
    engine::Ref<UiToggleItem> _BtnMusic;

    InjectSignal<SigShowSettings> mSigShowSettings{this};
    InjectSignal<SigSettingsHidden> mSigSettingsHidden{this};
};

}  // namespace KestwoldGames
