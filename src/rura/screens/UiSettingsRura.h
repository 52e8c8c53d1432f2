/*
 * Extends the shared settings panel for play at a table, with its own switch handlers and buttons
 * to leave and report. It works on one remembered table and at most one held confirmation, and the
 * closing path clears that confirmation along with the panel.
 */
#pragma once

#include "diagnostics/DiagnosticsSignals.h"
#include "net/host/FlutterMessage.h"
#include "net/socket/SocketSignals.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "rura/screens/UiSettings.h"

namespace QuivaneGames::UI {
class UiDialogBox;
}

namespace KestwoldGames::Rura {

/// The table's settings panel. It also offers to report a problem and to leave, and closes when the game
/// ends.
class UiSettingsRura : public UiSettings {
public:
    static void Describe(engine::Type<UiSettingsRura>& type);

    // The three overrides call the base version first, as that is what changes the setting itself.
    void OnSoundToggle(bool isOn) override;
    void OnVibrationToggle(bool isOn) override;
    void OnMusicToggle(bool isOn) override;

    void OnClickLeaveButton();
    void OnClickReport();
    void SendDeviceLogs();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnResetGame(SocketId socketId);
    void OnSettingsPanelCloseMatchEnd(const SM_MatchEnd& sM_MatchEnd);
    void OnSettingsPanelCloseGameEnd(const SM_GameEnd& sM_GameEnd);
    void CloseWithConfirmation();

    void OnStay();
    void OnLeave();
    // Takes the record's field as a member pointer, so one body serves all three switches.
    void RecordSwitch(bool AnalyticData::*field, bool isOn, AnalyticEventName name);
    void SendAnalytics(AnalyticEventName name) const;

    // The table that was active when the panel was last enabled, or 0 before that.
    SocketId mSocketId = 0;
    /// The open leave confirmation.
    engine::Ref<UiDialogBox> mUiLeaveTableDialogBox;

    InjectSignal<SigSendSocketMessageV2> mSigSendSocketMesage{this};
    InjectSignal<SigResetGame> mSigResetGame{this};
    InjectSignal<SigSendAnalyticEvent> mSigSendAnalyticEvent{this};
    InjectSignal<SigMatchEndBroadcast> mSigMatchEndBroadcast{this};
    InjectSignal<SigGameEndBroadcast> mSigGameEndBroadcast{this};
    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};
    InjectSignal<SigUploadDeviceLogs> mSigUploadDeviceLogs{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
