/*
 * Keeps three switches in step with the sound, music and vibration settings: creation loads the
 * current state into them, and each change is written straight back. The panel starts hidden,
 * opens on a signal, and announces its closing only when it was open.
 */
#include "rura/screens/UiSettings.h"

#include "app/Vibration.h"
#include "content/audio/AudioController.h"
#include "ui/widgets/UiToggleItem.h"

namespace KestwoldGames {

void UiSettings::Describe(engine::Type<UiSettings>& type) {
    type.Extends<UiBase>()
        .Field("_BtnSound", &UiSettings::_BtnSound)
        .Field("_BtnVibrate", &UiSettings::_BtnVibrate)
        .Field("_BtnMusic", &UiSettings::_BtnMusic)
        .Method("OnReportAProblemBtnClicked", &UiSettings::OnReportAProblemBtnClicked);
}

void UiSettings::OnCreate() {
    UiBase::OnCreate();
    // The switches are set before their listeners are added, so loading the state cannot be taken
    // for a change by the player. The audio controller speaks of muted and the switch of on, hence
    // the negation.
    _BtnSound->SetIsOn(!AudioController::SoundMuted());
    _BtnMusic->SetIsOn(!AudioController::MusicMuted());
    _BtnVibrate->SetIsOn(Vibration::VibrationState());
    // The handlers are virtual, so a subclass's override is what runs.
    _BtnSound->_OnValueChange.Add({this, &UiSettings::OnSoundToggle});
    _BtnMusic->_OnValueChange.Add({this, &UiSettings::OnMusicToggle});
    _BtnVibrate->_OnValueChange.Add({this, &UiSettings::OnVibrationToggle});
    mSigShowSettings->AddListener({this, &UiSettings::Show});

    // Put away first, so that the panel is not seen fading out.
    OnVisibilityChanged(false);
    Hide();
}

void UiSettings::OnDestroy() {
    mSigShowSettings->RemoveListener({this, &UiSettings::Show});
    // Tested together: if one of the switches is already gone, none of them is touched.
    if (_BtnSound && _BtnMusic && _BtnVibrate) {
        _BtnSound->_OnValueChange.Remove({this, &UiSettings::OnSoundToggle});
        _BtnMusic->_OnValueChange.Remove({this, &UiSettings::OnMusicToggle});
        _BtnVibrate->_OnValueChange.Remove({this, &UiSettings::OnVibrationToggle});
    }
    UiBase::OnDestroy();
}

void UiSettings::Hide() {
    // Only a panel that is open closes: the end of a match hides it whether or not the player opened it.
    const bool closes = IsVisible() && !IsHiding();
    UiBase::Hide();
    if (closes) {
        mSigSettingsHidden->Dispatch();
    }
}

void UiSettings::OnSoundToggle(bool isOn) {
    AudioController::SoundMute(!isOn);
}

void UiSettings::OnVibrationToggle(bool isOn) {
    Vibration::SetVibrationState(isOn);
}

void UiSettings::OnMusicToggle(bool isOn) {
    AudioController::MusicMute(!isOn);
}

}  // namespace KestwoldGames
