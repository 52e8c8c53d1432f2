#pragma once

#include <vector>

#include "app/BaseBehaviour.h"
#include "app/TimerSignals.h"
#include "content/audio/AudioVars.h"
#include "engine/canvas/input/PointerEvent.h"
#include "net/socket/SocketSignals.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"

namespace engine {
class Sprite;
}
namespace QuivaneGames::UI {
class UiAnim;
class UiSpriteAnim;
}  // namespace QuivaneGames::UI

namespace KestwoldGames::Rura {

/// The local player's dice: asks the server for a roll and reveals its answer.
class Dice : public BaseBehaviour, public engine::PointerClickHandler {
public:
    static void Describe(engine::Type<Dice>& type);

    void Init(SocketId socketId) { mSocketId = socketId; }

    /// False while the local player has a roll to make.
    bool IsDiceRolled() const { return mIsDiceRolled; }
    void SetIsDiceRoll(bool isDiceRolled) { mIsDiceRolled = isDiceRolled; }
    /// True during this dice's `SigDiceAnimCompleted`, which does not say whose table it is for.
    bool IsRevealing() const { return mIsRevealing; }

    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnAutoDiceSwitchOn();
    /// Bind this to the end of `_DiceHideShowAnim`'s "In": auto-dice rolls once the dice has appeared.
    void OnAnimDone() { OnAutoDiceSwitchOn(); }

    void StopDiceAnimation();
    /// Forgets a roll that is still spinning or about to be revealed: its turn is over.
    void CancelRoll();
    void StopOnGameEnd();
    void DiceArrowPointerHideAndStop();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnPlayerTurn(const SM_PlayerTurn& playerTurn);
    void OnRollDiceBroadcast(const SM_RollDiceBroadcast& rollDiceBroadcast);
    void OnPlayerKickedOut(const SM_PlayerKicked& playerKicked);

    bool IsInGame() const;
    void Appear();
    void ShowArrow(float elapsed);
    void StartDiceRoll();
    engine::Routine RevealAfter(float seconds);
    void ShowAndSetDiceValue();
    void SetDiceValue();

    engine::Ref<engine::Transform> _RectTransform;
    /// The spinning frames, on the dice's image. That image's first sprite is the blank face.
    engine::Ref<UiSpriteAnim> _DiceRollAnim;
    std::vector<engine::Ref<engine::Sprite>> _FaceValues;
    AudioVars _StartDiceRoll;
    AudioVars _ShowDiceValue;
    /// Has the entries "In" and "Out".
    engine::Ref<UiAnim> _DiceHideShowAnim;
    /// On the arrow's object; has the entry "LeftAndRight".
    engine::Ref<UiAnim> _DiceArrowPointerAnim;

    SocketId mSocketId = 0;
    int mValue = -1;
    bool mIsDiceRolled = true;
    bool mIsPlayedInAnim = false;
    bool mIsRevealing = false;
    /// From the local player's turn until its roll has come. A roll at any other time, such as one that comes
    /// again, is not the player's to play.
    bool mIsRollDue = false;
    /// Real seconds since start-up; 0 when no roll was started on this device.
    double mClickedDiceRolledTime = 0;
    engine::Ref<engine::Sprite> mDefaultSprite;
    engine::RoutineHandle mPendingReveal;

    InjectSignal<SigDiceAnimCompleted> mSigDiceAnimCompleted{this};
    InjectSignal<SigSendSocketMessageV2> mSigSendSocketMesage{this};
    InjectSignal<SigSendAnalyticEvent> mSigSendAnalyticEvent{this};
    InjectSignal<SigPlayerKickedBroadcast> mSigPlayerKickedBroadcast{this};
    InjectSignal<SigPlayerTurnBroadcast> mSigPlayerTurnBroadcast{this};
    InjectSignal<SigRollDiceBroadcast> mSigRollDiceBroadcast{this};
    InjectSignal<SigTimerRegister> mSigTimerRegister{this};
    InjectSignal<SigCatchUp> mSigCatchUp{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
