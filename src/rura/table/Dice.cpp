/*
 * Runs the local player's roll at one table, from turn to reveal. The player's turn makes the dice
 * appear with a roll due; a tap or auto-dice sends the request and starts the spin, and the
 * server's broadcast brings the value to show. Three members carry the state: mIsDiceRolled bars a
 * second request, mIsRollDue admits one valid broadcast a turn, and a non-zero
 * mClickedDiceRolledTime marks a roll started here and not yet shown. Init must set the table
 * first, since the handlers drop broadcasts for other tables.
 */
#include "rura/table/Dice.h"

#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "rura/model/Constants.h"
#include "ui/anim/UiAnim.h"
#include "ui/anim/UiSpriteAnim.h"

namespace KestwoldGames::Rura {
namespace {

constexpr engine::Vec2 kWaitingSize{280, 280};
constexpr engine::Vec2 kShowingSize{210, 210};
constexpr float kArrowDelay = 0.25F;
/// The dice spins for at least this many real seconds, however fast the server answers.
constexpr double kShortestRoll = 0.5;

}  // namespace

void Dice::Describe(engine::Type<Dice>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_RectTransform", &Dice::_RectTransform)
        .Field("_DiceRollAnim", &Dice::_DiceRollAnim)
        .Field("_FaceValues", &Dice::_FaceValues)
        .Field("_StartDiceRoll", &Dice::_StartDiceRoll)
        .Field("_ShowDiceValue", &Dice::_ShowDiceValue)
        .Field("_DiceHideShowAnim", &Dice::_DiceHideShowAnim)
        .Field("_DiceArrowPointerAnim", &Dice::_DiceArrowPointerAnim)
        .Method("OnAnimDone", &Dice::OnAnimDone);
}

void Dice::OnCreate() {
    BaseBehaviour::OnCreate();
    // Taken before any spin or reveal changes the image; Appear puts this sprite back.
    mDefaultSprite = _DiceRollAnim->pImage()->GetSprite();
    mSigPlayerTurnBroadcast->AddListener({this, &Dice::OnPlayerTurn});
    mSigRollDiceBroadcast->AddListener({this, &Dice::OnRollDiceBroadcast});
    mSigPlayerKickedBroadcast->AddListener({this, &Dice::OnPlayerKickedOut});
}

void Dice::OnDestroy() {
    mSigPlayerTurnBroadcast->RemoveListener({this, &Dice::OnPlayerTurn});
    mSigRollDiceBroadcast->RemoveListener({this, &Dice::OnRollDiceBroadcast});
    mSigPlayerKickedBroadcast->RemoveListener({this, &Dice::OnPlayerKickedOut});
    BaseBehaviour::OnDestroy();
}

void Dice::OnPointerClick(const engine::PointerEvent& /*event*/) {
    if (!mGameDataModel->IsAutoDiceOn() && !mIsDiceRolled) {
        StartDiceRoll();
        DiceArrowPointerHideAndStop();
    }
}

void Dice::OnAutoDiceSwitchOn() {
    // This can be reached twice in a turn, by the switch and by the end of "In"; the first call
    // that rolls sets mIsDiceRolled, so the other sends nothing.
    if (mGameDataModel->IsAutoDiceOn() && !mIsDiceRolled && IsInGame()) {
        StartDiceRoll();
    }
}

void Dice::StopDiceAnimation() {
    _DiceRollAnim->StopAtLastFrame();
}

void Dice::CancelRoll() {
    mPendingReveal.Stop();
    // Set even when no roll was made: it keeps taps, auto-dice and a late arrow quiet until Appear
    // clears it.
    mIsDiceRolled = true;
    mIsRollDue = false;
    // Only a roll started here has a spin to stop; clearing the time also keeps a later roll from
    // being measured against the old tap.
    if (std::exchange(mClickedDiceRolledTime, 0) != 0) {
        StopDiceAnimation();
    }
}

void Dice::StopOnGameEnd() {
    // This goes first, so that an "In" cut short below finds the roll marked as made and auto-dice
    // sends nothing.
    CancelRoll();
    _DiceHideShowAnim->Stop();
    Owner()->SetActive(false);
    StopDiceAnimation();
    DiceArrowPointerHideAndStop();
}

void Dice::DiceArrowPointerHideAndStop() {
    _DiceArrowPointerAnim->Stop();
    _DiceArrowPointerAnim->Owner()->SetActive(false);
}

void Dice::OnPlayerTurn(const SM_PlayerTurn& playerTurn) {
    if (playerTurn.socketId != mSocketId) {
        return;
    }
    // This comes first: cutting "In" short reports it as done, and auto-dice must not roll on that.
    CancelRoll();
    if (mGameDataModel->IsLocalPlayer(playerTurn.playerId) && IsInGame()) {
        Appear();
    } else if (std::exchange(mIsPlayedInAnim, false)) {
        DiceArrowPointerHideAndStop();
        _DiceHideShowAnim->Play("Out");
    }
}

void Dice::OnRollDiceBroadcast(const SM_RollDiceBroadcast& rollDiceBroadcast) {
    if (rollDiceBroadcast.socketId != mSocketId ||
        !mGameDataModel->IsLocalPlayer(rollDiceBroadcast.playerId)) {
        return;
    }
    if (rollDiceBroadcast.diceValue < 1 || rollDiceBroadcast.diceValue > kDiceFaces) {
        QzDebug::LogError(Format("A dice cannot show {0}", rollDiceBroadcast.diceValue), QzDebug::Mask::Game);
        if (mIsRollDue) {
            // Else the dice would spin until the turn ran out. The state brings the roll again, in the turn
            // that it renews.
            mSigCatchUp->Dispatch(mSocketId);
        }
        return;
    }
    // Clearing the flag here means that a repeated broadcast is logged and dropped, not played
    // twice. The range check above leaves it set, so a valid roll can still follow.
    if (!std::exchange(mIsRollDue, false)) {
        QzDebug::LogError(Format("The local player has no roll due: the {0} that came is not played",
                                 rollDiceBroadcast.diceValue),
                          QzDebug::Mask::Game);
        return;
    }
    // The roll may have been made elsewhere: by the server, or before a reconnection.
    mIsDiceRolled = true;
    mValue = rollDiceBroadcast.diceValue;
    if (AnalyticData* analytics = mGameDataModel->gameAnalyticsData.GetAnalyticData(mSocketId)) {
        analytics->diceValue = mValue;
    }
    mPendingReveal.Stop();
    const double elapsed = engine::Time::RealSeconds() - mClickedDiceRolledTime;
    // Tapped at 10.0 s and answered at 10.2 s, the dice has spun for 0.2 s and the reveal waits
    // another 0.3 s. A time of 0 means that nothing spins, so the value shows at once.
    if (mClickedDiceRolledTime == 0 || elapsed >= kShortestRoll) {
        ShowAndSetDiceValue();
    } else {
        mPendingReveal = StartRoutine(RevealAfter(static_cast<float>(kShortestRoll - elapsed)));
    }
}

void Dice::OnPlayerKickedOut(const SM_PlayerKicked& playerKicked) {
    if (playerKicked.socketId == mSocketId && mGameDataModel->IsLocalPlayer(playerKicked.playerId)) {
        StopOnGameEnd();
    }
}

bool Dice::IsInGame() const {
    return mGameDataModel->serverGameData.GetGameState(mSocketId) == GameState::InGame;
}

void Dice::Appear() {
    Owner()->SetActive(true);
    _RectTransform->SetSize(kWaitingSize);
    _DiceRollAnim->pImage()->SetSprite(mDefaultSprite);
    _DiceHideShowAnim->Play("In");
    mIsPlayedInAnim = true;
    mIsDiceRolled = false;
    mIsRollDue = true;
    // Nothing here withdraws the timer, so ShowArrow checks again when it fires: a tap within the
    // first quarter second leaves no arrow.
    mSigTimerRegister->Dispatch({this, &Dice::ShowArrow}, kArrowDelay);
}

void Dice::ShowArrow(float /*elapsed*/) {
    if (!mIsDiceRolled && IsInGame()) {
        _DiceArrowPointerAnim->Owner()->SetActive(true);
        _DiceArrowPointerAnim->Play("LeftAndRight");
    }
}

void Dice::StartDiceRoll() {
    mClickedDiceRolledTime = engine::Time::RealSeconds();
    mIsDiceRolled = true;
    mValue = -1;
    mSigSendSocketMesage->Dispatch(mSocketId, ExtensionMethods::ToJson(CM_RollDice()));
    _DiceRollAnim->Play();
    _StartDiceRoll.Play();
}

engine::Routine Dice::RevealAfter(float seconds) {
    co_await engine::WaitRealSeconds(seconds);
    ShowAndSetDiceValue();
}

void Dice::ShowAndSetDiceValue() {
    // The spin and the face share one image, so the spin must stop before the face is set.
    StopDiceAnimation();
    _ShowDiceValue.Play();
    SetDiceValue();
}

void Dice::SetDiceValue() {
    _RectTransform->SetSize(kShowingSize);
    // Entry 0 is the face of 1, so a 6 takes entry 5; the broadcast handler has already limited
    // the value to 1 through kDiceFaces.
    _DiceRollAnim->pImage()->SetSprite(_FaceValues.at(mValue - 1));
    mIsRevealing = true;
    engine::Guarded([this] { mSigDiceAnimCompleted->Dispatch(mValue); });
    mIsRevealing = false;
    mClickedDiceRolledTime = 0;
    mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent, AnalyticEventName::rura_dice_roll,
                                    mSocketId);
}

}  // namespace KestwoldGames::Rura
