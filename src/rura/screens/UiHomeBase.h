#pragma once

#include <memory>
#include <optional>

#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "ui/core/UiBase.h"

namespace engine {
class Sprite;
}
namespace QuivaneGames::UI {
class UiProgressBar;
class UiSpriteAnim;
}  // namespace QuivaneGames::UI

namespace KestwoldGames::Rura {

struct ColorData;
class UiPlayer;

/// A seat's corner of the board: its score, its turn timer with the extra time, and an opponent's dice.
class UiHomeBase : public UiBase {
public:
    static void Describe(engine::Type<UiHomeBase>& type);

    /// Runs at every seat layout, and undoes whatever the panel showed before.
    void Init(SocketId socketId, const engine::Ref<UiPlayer>& ownerPlayer, const ColorData& colorData);

    /// Runs the timer for the `timeleft` that remains of `turntime` seconds.
    void OnTimerStart(float turntime, float timeleft, bool isExtraTime);
    /// It is not this seat's turn.
    void ResetStates();
    void PlayDiceOutAnim();
    /// A `lastScore` other than 0 floats over the total.
    void SetScore(int lastScore, int totalScore);
    bool IsTurnRunning() const { return mTurnTimer == TurnTimer::Turn; }
    /// Shows that the seat's player has gone.
    void OnGameEnd();

    /// Bind this to the ends of the score change, the dice's "Out" and the extra-time notice.
    void OnAnimDone(const engine::Ref<UiAnim>& anim);

    /// Called when the local player's time, extra time included, has run out.
    engine::Callback<> _TurnEnds;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void OnPlayerMove(const SM_MoveRuraman& move);
    void OnRollDice(const SM_RollDiceBroadcast& roll);
    void OnPlayerLeft(const SM_PlayerLeftGameTable& left);
    void OnPlayerKicked(const SM_PlayerKicked& kicked);

    void OnTimerEnds();
    void StartExtraTime();
    void OnExtraTimerEnds();
    void CalculateRemainingExtraTime();

    void PlayDiceInAnim();
    void PlayDiceAnim(const std::string& entry);
    void ShowDiceFace();

    bool IsAboutOwner(const SM_PlayerPacket& packet) const;
    bool IsLocalSeat() const;

    /// Has the entries "AlphaUpDown" and "Idle".
    engine::Ref<UiItem> _TurnHighlighter;
    engine::Ref<UiItem> _TurnHighlighter2;
    engine::Ref<engine::SceneObject> _DiceFrame;
    engine::Ref<engine::SceneObject> _ExtraTimeFrame;
    /// Has the entries "ScoreIncreased" and "ScoreDecreased".
    engine::Ref<UiItem> _PlayerScoreAnim;
    engine::Ref<UiItem> _PlayerScore;
    engine::Ref<UiSpriteAnim> _PlayerDiceRollAnim;
    /// Has the entries "In" and "Out". The dice tumbles for as long as the entry's scale track lasts.
    engine::Ref<UiAnim> _PlayerDiceAnim;
    engine::Ref<UiProgressBar> _ProgressBar;
    AudioVars _TurnTimerAudio;
    /// Has the entry "ExtraTimeAnimation".
    engine::Ref<UiAnim> _ExtraTimeAnim;
    engine::Ref<UiItem> _PlayerTurn;
    engine::Ref<engine::SceneObject> _PlayerLeft;
    engine::Ref<UiItem> _ScorePlayerLeft;
    std::vector<engine::Ref<engine::Sprite>> _DiceFaceValues;

    /// With fewer seconds left than this, the timer ticks.
    float mOrangeColorThreshold = 0;
    TurnTimer mTurnTimer = TurnTimer::End;
    /// The details rather than the seat player, which is destroyed when its player leaves.
    std::shared_ptr<PlayerDetails> mOwnerPlayer = std::make_shared<PlayerDetails>();
    int mDiceValue = -1;
    SocketId mSocketId = 0;
    /// In game time; none outside extra time.
    std::optional<double> lastStartedExtraTime;

    InjectModel<GameDataModel> mGameDataModel{this};
    InjectSignal<SigPlayerMoveRuramanBroadcast> mSigPlayerMoveRuramanBroadcast{this};
    InjectSignal<SigRollDiceBroadcast> mSigRollDiceBroadcast{this};
    InjectSignal<SigPlayerLeftBroadcast> mSigPlayerLeftBroadcast{this};
    InjectSignal<SigPlayerKickedBroadcast> mSigPlayerKickedBroadcast{this};
};

}  // namespace KestwoldGames::Rura
