#pragma once

#include "app/TimerSignals.h"
#include "net/host/FlutterMessage.h"
#include "net/socket/SocketSignals.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "ui/core/UiBase.h"

namespace QuivaneGames::UI {
class UiProgressBar;
}

namespace KestwoldGames::Rura {

/// Keeps the line "searching_for_opponents" on `line`, its dots coming and going, until it is stopped.
engine::Routine SearchingForOpponentTextStyling(engine::Ref<UiItem> line);

/// What the player sees until the server has filled the table. It tells the server that the game is ready.
class UiMatchMaking : public UiBase {
public:
    static void Describe(engine::Type<UiMatchMaking>& type);

    void Hide() override;
    /// Asks the server to end the search; the screen stays until the server agrees.
    void OnBackToLobby();
    void SendGameReady();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    bool ProcessBackButton() override;

private:
    static constexpr SocketId kNoSocket = -1;

    void OnShowMatchMakingPanelDetails();
    void OnRegisterResponse(const SM_Register& reply);
    void OnMatchFound(const SM_MatchFound& matchFound);
    void ShowMatchFound(int playerCount);
    void OnGameStart(SocketId socketId, const SM_GameStarted& start);
    void OnMatchMakingLeave(const SM_MatchMakingLeave& reply);
    void OnMatchAbandonBroadcast(const SM_MatchAbandon& matchAbandon);
    void OnPlayGameStartCountDown();
    void OnResetGame(SocketId socketId);
    void OnSendMessageToFlutter(const FlutterMessage& message);

    void OnChangeTipsText();
    engine::Routine SweepPointer(float seconds);
    void ShowPlayerCountNotice(int playerCount);
    void FallSilent();
    void SendAnalytics(AnalyticEventName name) const;

    engine::Ref<UiItem> _TipsText;
    engine::Ref<UiItem> _MatchStartWithLessPlayerText;
    engine::Ref<UiItem> _SearchingForOpponentText;
    engine::Ref<UiItem> _MatchFoundText;
    engine::Ref<UiItem> _ClassicModeLogoImage;
    engine::Ref<UiItem> _NumberModeModeLogoImage;
    engine::Ref<UiProgressBar> _TimerFillImage;
    engine::Ref<engine::Transform> _TimerFillPointerImage;
    /// Has the entry "ScaleUpDown".
    engine::Ref<UiAnim> _SunRaysAnim;
    engine::Ref<engine::SceneObject> _LoadingDiceImage;
    AudioVars _MatckmakingSfx;
    AudioVars _MatckFoundSfx;

    SocketId mSocketId = kNoSocket;
    /// Counts the searches, so that the tip timer of an earlier one does not run on beside the new one's.
    int mSearch = 0;

    InjectSignal<SigRegisterResponse> mSigRegisterResponse{this};
    InjectSignal<SigMatchFoundBroadcast> mSigMatchFoundBroadcast{this};
    InjectSignal<SigGameStartBroadcast> mSigGameStartBroadcast{this};
    InjectSignal<SigMatchMakingLeaveResponse> mSigMatchMakingLeaveResponse{this};
    InjectSignal<SigMatchAbandonBroadcast> mSigMatchAbandonBroadcast{this};
    InjectSignal<SigDisconnectSocketV2> mSigDisconnectSocket{this};
    InjectSignal<SigSendSocketMessageV2> mSigSendSocketMessage{this};
    InjectSignal<SigSendAnalyticEvent> mSigSendAnalyticEvent{this};
    InjectSignal<SigHideMatchMakingScreen> mSigHideMatchMakingScreen{this};
    InjectSignal<SigShowMatchmakingScreen> mSigShowMatchmakingScreen{this};
    InjectSignal<SigBackToLobby> mSigBackToLobby{this};
    InjectSignal<SigResetGame> mSigResetGame{this};
    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};
    InjectSignal<SigTimerRegister> mSigTimerRegister{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
