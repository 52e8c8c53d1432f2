/*
 * Declares a results screen whose state is one optional result with the ids of its table and game.
 * Signal handlers fill or clear that state and the private drawing methods read it. The click
 * handlers, registered by name in Describe, turn it into signals for the lobby, the Flutter host
 * or the prize panel.
 */
#pragma once

#include <optional>

#include "diagnostics/DiagnosticsSignals.h"
#include "net/host/FlutterMessage.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "rura/screens/UiRankList.h"

namespace KestwoldGames::Rura {

class UiResultItem;

/// The leader board at the end of the local player's game, and the ways on from there. It holds one table's
/// result until that table is reset.
class UiResult : public UiRankList {
public:
    static void Describe(engine::Type<UiResult>& type);

    void OnClickPlayAgain();
    void OnClickReport();
    void OnClickInfo();
    void OnClickLobby();
    void OnClickClose();
    void OnClickRematch();
    // Does nothing here but is registered like the other click handlers, so a scene can bind it
    // and a subclass can override it.
    virtual void OnClickReplay() {}
    void SendDeviceLogs();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnGameEnd(const SM_GameEnd& gameEnd);
    void OnMatchEnd(const SM_MatchEnd& matchEnd);
    void OnResult(const SM_Result& reply);
    void OnResetGame(SocketId socketId);

    // Has to run before any method that draws, as those use the result without testing for it.
    void Hold(const SM_ResultPacket& packet);
    // Takes the method to run when the toast calls back; it is skipped if the result has been
    // dropped by then.
    void AfterGameOverToast(void (UiResult::*show)());
    /// The result with the sound of winning or losing.
    void SetUi();
    void SetResultData();
    void InstantiateResultItem();
    void MarkAsLocal(UiResultItem& row, const PlayerScoreCardData& card);
    bool HasLocalPlayerWon() const;
    void LeaveForLobby(AnalyticEventName click);
    void SendAnalytics(AnalyticEventName name) const;

    engine::Ref<UiItem> _Prize;
    engine::Ref<UiItem> _EntryFee;
    engine::Ref<UiItem> _PracticeGameUi;
    engine::Ref<UiItem> _MatchId;
    engine::Ref<UiItem> _WonResultBar;
    engine::Ref<UiItem> _DefaultResultBar;
    engine::Ref<engine::SceneObject> _PlayAgainBtn;
    /// The local player's row in first place, in a middle place and in last place.
    engine::Ref<engine::Sprite> _PlayerResultTemplateBgImage1;
    engine::Ref<engine::Sprite> _PlayerResultTemplateBgImage2;
    engine::Ref<engine::Sprite> _PlayerResultTemplateBgImage3;
    engine::Ref<UiResultItem> _OpponentResultItem;
    engine::Ref<UiResultItem> _LocalResultItem;
    engine::Ref<engine::Sprite> _DefaultRibbion;
    AudioVars _WonSound;
    AudioVars _LostSound;

    // Empty until the first packet and again after the reset of its table.
    std::optional<ResultData> mResultData;
    // Written only by Hold, so it keeps the last table's id even after the result is dropped.
    SocketId mSocketId = 0;
    std::int64_t mGameId = 0;

    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};
    InjectSignal<SigShowPrizeBreakup> mSigShowPrizeBreakup{this};
    InjectSignal<SigMatchEndBroadcast> mSigMatchEndBroadcast{this};
    InjectSignal<SigGameEndBroadcast> mSigGameEndBroadcast{this};
    InjectSignal<SigResultResponse> mSigResultResponse{this};
    InjectSignal<SigUploadDeviceLogs> mSigUploadDeviceLogs{this};
    InjectSignal<SigSendAnalyticEvent> mSigSendAnalyticEvent{this};
    InjectSignal<SigShowPrimaryToastMessage> mSigShowPrimaryToastMessage{this};
    InjectSignal<SigBackToLobby> mSigBackToLobby{this};
    InjectSignal<SigResetGame> mSigResetGame{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
