/*
 * Adds to the settings panel what a table needs: recorded switch changes, a confirmed way to
 * leave, and problem reports. The socket id is taken when the panel is enabled, and messages and
 * analytics use it from then on. Leaving goes through a yes/no dialog that OnStay and OnLeave
 * answer. The end of a match or game, or a reset while the panel is visible, closes the dialog and
 * the panel together.
 */
#include "rura/screens/UiSettingsRura.h"

#include "foundation/ExtensionMethods.h"
#include "rura/protocol/ClientMessages.h"
#include "rura/screens/HostRequests.h"
#include "ui/overlays/UiDialogBox.h"

namespace KestwoldGames::Rura {

void UiSettingsRura::Describe(engine::Type<UiSettingsRura>& type) {
    type.Extends<UiSettings>()
        .Method("OnClickLeaveButton", &UiSettingsRura::OnClickLeaveButton)
        .Method("OnClickReport", &UiSettingsRura::OnClickReport);
}

void UiSettingsRura::OnCreate() {
    UiSettings::OnCreate();
    mSigResetGame->AddListener({this, &UiSettingsRura::OnResetGame});
    mSigMatchEndBroadcast->AddListener({this, &UiSettingsRura::OnSettingsPanelCloseMatchEnd});
    mSigGameEndBroadcast->AddListener({this, &UiSettingsRura::OnSettingsPanelCloseGameEnd});
}

void UiSettingsRura::OnDestroy() {
    mSigResetGame->RemoveListener({this, &UiSettingsRura::OnResetGame});
    mSigMatchEndBroadcast->RemoveListener({this, &UiSettingsRura::OnSettingsPanelCloseMatchEnd});
    mSigGameEndBroadcast->RemoveListener({this, &UiSettingsRura::OnSettingsPanelCloseGameEnd});
    UiSettings::OnDestroy();
}

void UiSettingsRura::OnEnable() {
    // Read anew each time, since another table may have become active after the panel was last
    // enabled.
    mSocketId = mGameDataModel->serverGameData.ActiveGameTableSocketId();
}

void UiSettingsRura::OnSoundToggle(bool isOn) {
    UiSettings::OnSoundToggle(isOn);
    RecordSwitch(&AnalyticData::sound, isOn, AnalyticEventName::rura_sound_clicked);
}

void UiSettingsRura::OnVibrationToggle(bool isOn) {
    UiSettings::OnVibrationToggle(isOn);
    RecordSwitch(&AnalyticData::vibration, isOn, AnalyticEventName::rura_vibration_clicked);
}

void UiSettingsRura::OnMusicToggle(bool isOn) {
    UiSettings::OnMusicToggle(isOn);
    RecordSwitch(&AnalyticData::music, isOn, AnalyticEventName::rura_music_clicked);
}

void UiSettingsRura::RecordSwitch(bool AnalyticData::*field, bool isOn, AnalyticEventName name) {
    // With no analytics record for the table, the switch is neither stored nor reported, though
    // the base class has already applied the setting.
    if (AnalyticData* record = mGameDataModel->gameAnalyticsData.GetAnalyticData(mSocketId)) {
        record->*field = isOn;
        SendAnalytics(name);
    }
}

void UiSettingsRura::OnClickLeaveButton() {
    // A tap reaches here half a second after it was made, by when the end of the match may have closed
    // the panel.
    if (!IsVisible() || IsHiding()) {
        return;
    }
    mUiLeaveTableDialogBox = UiDialogBox::ShowKey("quit_confirmation", "leavegame", DialogBoxType::YES_NO);
    SendAnalytics(AnalyticEventName::rura_leave_table_clicked);
    if (mUiLeaveTableDialogBox) {
        // Makes No the dialog's back button, so that going back does not leave the table.
        mUiLeaveTableDialogBox->_BackBtn = mUiLeaveTableDialogBox->pBtnNo();
        mUiLeaveTableDialogBox->OnNo.Add({this, &UiSettingsRura::OnStay});
        mUiLeaveTableDialogBox->OnYes.Add({this, &UiSettingsRura::OnLeave});
    }
}

void UiSettingsRura::OnStay() {
    SendAnalytics(AnalyticEventName::rura_leave_table_clicked_no);
    mUiLeaveTableDialogBox = nullptr;
}

// Only sends the request. The panel is not closed here; that is left to the signals handled below.
void UiSettingsRura::OnLeave() {
    mSigSendSocketMesage->Dispatch(mSocketId, ExtensionMethods::ToJson(CM_LeaveTable{}));
    SendAnalytics(AnalyticEventName::rura_leave_table_clicked_yes);
    // The dialog has been answered, so it is let go and CloseWithConfirmation will not hide it
    // again.
    mUiLeaveTableDialogBox = nullptr;
}

void UiSettingsRura::OnClickReport() {
    const auto table = mGameDataModel->serverGameData.GetGameData(mSocketId);
    // The report still goes out when the table's data is gone, with 0 as its match id.
    mSigSendMessageToFlutter->Dispatch(ReportProblemRequest(table ? table->matchId : 0));
    SendDeviceLogs();
    SendAnalytics(AnalyticEventName::rura_rap_clicked);
}

void UiSettingsRura::SendDeviceLogs() {
    mSigUploadDeviceLogs->Dispatch({}, {}, {});
}

void UiSettingsRura::OnResetGame(SocketId /*socketId*/) {
    if (IsVisible()) {
        CloseWithConfirmation();
    }
}

void UiSettingsRura::OnSettingsPanelCloseMatchEnd(const SM_MatchEnd& /*sM_MatchEnd*/) {
    // Needs no visibility test: the base class's Hide stays quiet about a panel that was not open.
    CloseWithConfirmation();
}

void UiSettingsRura::OnSettingsPanelCloseGameEnd(const SM_GameEnd& /*sM_GameEnd*/) {
    CloseWithConfirmation();
}

void UiSettingsRura::CloseWithConfirmation() {
    // The field is emptied before the dialog is hidden, so whatever the hiding sets off finds no
    // dialog held.
    if (const auto confirmation = std::exchange(mUiLeaveTableDialogBox, nullptr)) {
        confirmation->Hide();
    }
    Hide();
}

void UiSettingsRura::SendAnalytics(AnalyticEventName name) const {
    mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent, name, mSocketId);
}

}  // namespace KestwoldGames::Rura
