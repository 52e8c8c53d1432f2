#pragma once

#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "ui/core/UiMenu.h"

namespace KestwoldGames::Rura {

/// One of the turns that a player may miss.
class UiTurnSkippedImage : public UiItem {
public:
    static void Describe(engine::Type<UiTurnSkippedImage>& type);

    void SetMissed(bool isMissed);

private:
    engine::Ref<UiItem> mCrossImage;
    engine::Color _RedColor;
    engine::Color _GreenColor;
};

/// Tells the local player, for three seconds, how many turns they have missed and what extra time is left.
class UiTurnSkipped : public UiMenu {
public:
    static void Describe(engine::Type<UiTurnSkipped>& type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnSkippedTurn(int skippedTurns, float extraTimeRemaining);
    void OnPlayerTurn(const SM_PlayerTurn& playerTurn);
    void HideIfShown();

    void SetUi(int skippedTurns);
    engine::Routine FitPanel();

    AudioVars _TurnSkipped;
    engine::Ref<engine::Transform> mTurnsSkippedPanel;
    engine::Ref<engine::Transform> mNoOfTurnsSkippedFrame;
    engine::Ref<UiItem> _ExtraTimeRemaining;

    std::vector<engine::Ref<UiTurnSkippedImage>> mMissedTurnImages;
    /// As the scene has it; the next table may allow another number of turns.
    engine::Vec2 mPanelSize{0};

    InjectSignal<SigPlayerTurnBroadcast> mSigPlayerTurnBroadcast{this};
    InjectSignal<SigResetBoard> mSigResetBoard{this};
    InjectSignal<SigTurnSkipped> mSigTurnSkipped{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
