/*
 * Runs one player's corner of the board: turn timer, dice, score and the mark for having left.
 * `Init` ties it to a socket and a player, and the broadcast handlers use both to pick out their
 * messages. A turn starts in `OnTimerStart`; when the bar fills, the player's extra time follows
 * if any is left, and after that the turn ends. The owner's move stops the timer early and charges
 * the extra time used. `mOwnerPlayer` is shared with the player's token owner, so changes to the
 * remaining extra time are seen there too.
 */
#include "rura/screens/UiHomeBase.h"

#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "foundation/QzDebug.h"
#include "rura/screens/TurnOrder.h"
#include "rura/table/ColorData.h"
#include "rura/table/UiPlayer.h"
#include "ui/anim/UiAnim.h"
#include "ui/anim/UiSpriteAnim.h"
#include "ui/core/UiItem.h"
#include "ui/widgets/UiProgressBar.h"

namespace KestwoldGames::Rura {

namespace {

constexpr const char* kHighlightEntry = "AlphaUpDown";
constexpr float kTickingShare = 0.25F;

}  // namespace

void UiHomeBase::Describe(engine::Type<UiHomeBase>& type) {
    type.Extends<UiBase>()
        .Field("_TurnHighlighter", &UiHomeBase::_TurnHighlighter)
        .Field("_TurnHighlighter2", &UiHomeBase::_TurnHighlighter2)
        .Field("_DiceFrame", &UiHomeBase::_DiceFrame)
        .Field("_ExtraTimeFrame", &UiHomeBase::_ExtraTimeFrame)
        .Field("_PlayerScoreAnim", &UiHomeBase::_PlayerScoreAnim)
        .Field("_PlayerScore", &UiHomeBase::_PlayerScore)
        .Field("_PlayerDiceRollAnim", &UiHomeBase::_PlayerDiceRollAnim)
        .Field("_PlayerDiceAnim", &UiHomeBase::_PlayerDiceAnim)
        .Field("_ProgressBar", &UiHomeBase::_ProgressBar)
        .Field("_TurnTimerAudio", &UiHomeBase::_TurnTimerAudio)
        .Field("_ExtraTimeAnim", &UiHomeBase::_ExtraTimeAnim)
        .Field("_PlayerTurn", &UiHomeBase::_PlayerTurn)
        .Field("_PlayerLeft", &UiHomeBase::_PlayerLeft)
        .Field("_ScorePlayerLeft", &UiHomeBase::_ScorePlayerLeft)
        .Field("_DiceFaceValues", &UiHomeBase::_DiceFaceValues)
        .Method("OnAnimDone", &UiHomeBase::OnAnimDone);
}

void UiHomeBase::OnCreate() {
    UiBase::OnCreate();
    mSigPlayerMoveRuramanBroadcast->AddListener({this, &UiHomeBase::OnPlayerMove});
    mSigRollDiceBroadcast->AddListener({this, &UiHomeBase::OnRollDice});
    mSigPlayerLeftBroadcast->AddListener({this, &UiHomeBase::OnPlayerLeft});
    mSigPlayerKickedBroadcast->AddListener({this, &UiHomeBase::OnPlayerKicked});
    _PlayerDiceRollAnim->OnComplete = {this, [this](const auto& /*frames*/) { ShowDiceFace(); }};
}

void UiHomeBase::OnDestroy() {
    mSigPlayerMoveRuramanBroadcast->RemoveListener({this, &UiHomeBase::OnPlayerMove});
    mSigRollDiceBroadcast->RemoveListener({this, &UiHomeBase::OnRollDice});
    mSigPlayerLeftBroadcast->RemoveListener({this, &UiHomeBase::OnPlayerLeft});
    mSigPlayerKickedBroadcast->RemoveListener({this, &UiHomeBase::OnPlayerKicked});
    _TurnTimerAudio.Stop();
    UiBase::OnDestroy();
}

void UiHomeBase::Init(SocketId socketId, const engine::Ref<UiPlayer>& ownerPlayer,
                      const ColorData& colorData) {
    mSocketId = socketId;
    // Must be set before the calls below, since `IsLocalSeat` and the score text read it.
    mOwnerPlayer = ownerPlayer->pPlayerDetails();
    Owner()->SetName(Format("Home Base {0}", colorData.homeBaseType));

    _TurnHighlighter->SetSprite(colorData.originalBase);
    _TurnHighlighter2->SetSprite(colorData.originalBase);
    _ProgressBar->SetColor(colorData.timerColor);
    _PlayerScore->SetText(mOwnerPlayer->totalScore, true);
    _PlayerScoreAnim->SetVisibility(false);
    if (const auto table = mGameDataModel->serverGameData.GetGameData(mSocketId)) {
        _PlayerTurn->SetLocaleText(GetPlayerTurnText(*table, mOwnerPlayer->seatNo));
    }
    ResetStates();
    _TurnTimerAudio._SoundName = IsLocalSeat() ? "TurnTimer" : "";
    _DiceFrame->SetActive(false);
    _ExtraTimeFrame->SetActive(false);
    _PlayerLeft->SetActive(false);
    // Has to come last: `OnGameEnd` copies the score text set above and turns on `_PlayerLeft`,
    // which the lines before have just turned off.
    if (mOwnerPlayer->isManualGameQuit) {
        OnGameEnd();
    }
}

void UiHomeBase::OnUpdate() {
    if (mTurnTimer != TurnTimer::Turn) {
        return;
    }
    // A game can end in the middle of a turn; its timer must not tick on under the results.
    if (mGameDataModel->serverGameData.GetGameState(mSocketId) != GameState::InGame) {
        ResetStates();
        return;
    }
    // Whole seconds are compared with a quarter of the full time. For a turn of 15 seconds the
    // threshold is 3.75, so ticking starts once less than 4 seconds remain, as 3.9 is cut to 3.
    const float remaining = std::max(std::trunc(_ProgressBar->GetRemainingSeconds()), 0.0F);
    if (remaining < mOrangeColorThreshold && !_TurnTimerAudio.IsPlaying()) {
        _TurnTimerAudio.Play();
    }
}

// `turntime` is the full length and `timeleft` what remains of it, which lets a turn be picked up
// midway: 5 of 20 seconds left starts the bar at 0.75 and fills it in 5 seconds. The same bar
// serves the turn and the extra time; only the handler for its end differs.
void UiHomeBase::OnTimerStart(float turntime, float timeleft, bool isExtraTime) {
    mOrangeColorThreshold = turntime * kTickingShare;
    mTurnTimer = TurnTimer::Turn;
    // An ordinary turn clears an earlier start, so that its move is not charged for extra time
    // from a previous turn.
    lastStartedExtraTime = isExtraTime ? std::optional(engine::Time::Seconds()) : std::nullopt;

    _TurnHighlighter->SetVisibility(true);
    _TurnHighlighter->PlayAnim(kHighlightEntry);
    _ProgressBar->SetVisibility(true);
    // A full time of zero starts the bar at the end instead of dividing by zero.
    _ProgressBar->SetProgress(turntime > 0 ? 1 - timeleft / turntime : 1, 1, timeleft);
    const auto onEnd = isExtraTime ? &UiHomeBase::OnExtraTimerEnds : &UiHomeBase::OnTimerEnds;
    _ProgressBar->OnFull = {this, [this, onEnd](const auto& /*bar*/) { (this->*onEnd)(); }};
}

void UiHomeBase::ResetStates() {
    _TurnTimerAudio.Stop();
    // This also puts `OnUpdate` to rest, so it cannot start the ticking again after the stop
    // above.
    mTurnTimer = TurnTimer::End;
    _TurnHighlighter->StopAnim(kHighlightEntry);
    _TurnHighlighter->SetVisibility(false);
    _ProgressBar->SetVisibility(false);
    _ProgressBar->SetProgress(0);
}

void UiHomeBase::OnTimerEnds() {
    if (mOwnerPlayer->remainingExtraBonusInSec <= 0) {
        OnExtraTimerEnds();
    } else {
        StartExtraTime();
    }
}

void UiHomeBase::StartExtraTime() {
    const auto table = mGameDataModel->serverGameData.GetGameData(mSocketId);
    if (!table) {
        return;
    }
    // Silences the ticking of the turn that ran out; `OnUpdate` starts it again when the extra
    // time itself runs low.
    _TurnTimerAudio.Stop();
    _ExtraTimeFrame->SetActive(true);
    // The bar is measured against the table's whole bonus, not the player's rest: 12 of 30 seconds
    // left starts it at 0.6.
    OnTimerStart(static_cast<float>(table->extraTimeBonusInSec),
                 static_cast<float>(mOwnerPlayer->remainingExtraBonusInSec), true);
    _ExtraTimeAnim->Play("ExtraTimeAnimation");
}

void UiHomeBase::OnExtraTimerEnds() {
    mOwnerPlayer->remainingExtraBonusInSec = 0;
    ResetStates();
    // Only the local player's seat reports the end of the turn; other seats just stop their timer.
    if (IsLocalSeat()) {
        _TurnEnds();
    }
}

void UiHomeBase::CalculateRemainingExtraTime() {
    // Taking the start out while reading it means that one stretch of extra time is charged once.
    // The elapsed time is cut to whole seconds in the player's favour: 10 seconds less 3.7 used
    // leaves 7. A move made within the ordinary turn finds no start and costs nothing.
    if (const std::optional<double> start = std::exchange(lastStartedExtraTime, std::nullopt)) {
        int& remaining = mOwnerPlayer->remainingExtraBonusInSec;
        remaining = std::max(remaining - static_cast<int>(engine::Time::Seconds() - *start), 0);
    }
}

void UiHomeBase::OnPlayerMove(const SM_MoveRuraman& move) {
    if (move.socketId != mSocketId) {
        return;
    }
    // The owner's new total is not written here; `SetScore` can show it together with the change.
    // The homes of the other players take theirs from the message below.
    if (IsAboutOwner(move)) {
        CalculateRemainingExtraTime();
        PlayDiceOutAnim();
        ResetStates();
        return;
    }
    // A player who has left keeps the final score that `OnGameEnd` copied.
    if (_PlayerLeft->IsActiveSelf()) {
        return;
    }
    const auto entry = move.playerScores.find(mOwnerPlayer->id);
    if (entry == move.playerScores.end()) {
        QzDebug::LogError(Format("The move has no score for player {0}", mOwnerPlayer->id));
        return;
    }
    _PlayerScore->SetText(entry->second.totalScore, true);
}

void UiHomeBase::SetScore(int lastScore, int totalScore) {
    if (lastScore != 0) {
        // A negative number brings its own minus sign, so only gains need one added: 5 shows as
        // "+5" and -3 as "-3". No change plays no animation.
        _PlayerScoreAnim->SetText(Format(lastScore > 0 ? "+{0}" : "{0}", lastScore), true);
        _PlayerScoreAnim->PlayAnim(lastScore > 0 ? "ScoreIncreased" : "ScoreDecreased");
    }
    _PlayerScore->SetText(totalScore, true);
}

void UiHomeBase::OnRollDice(const SM_RollDiceBroadcast& roll) {
    if (!IsAboutOwner(roll) || IsLocalSeat()) {
        return;
    }
    // `ShowDiceFace` later uses the value less one as an index, so a value without a sprite is
    // refused before it is stored.
    if (roll.diceValue < 1 || roll.diceValue > std::ssize(_DiceFaceValues)) {
        QzDebug::LogError(Format("The dice has no face {0}", roll.diceValue));
        return;
    }
    mDiceValue = roll.diceValue;
    PlayDiceInAnim();
}

void UiHomeBase::PlayDiceInAnim() {
    _DiceFrame->SetActive(true);
    PlayDiceAnim(UiAnim::InAnim);
}

void UiHomeBase::PlayDiceOutAnim() {
    // Without a visible dice there is nothing to close, and a closing that already runs is not
    // started over.
    if (_DiceFrame->IsActive() && !_PlayerDiceAnim->IsPlaying(UiAnim::OutAnim)) {
        PlayDiceAnim(UiAnim::OutAnim);
    }
}

void UiHomeBase::PlayDiceAnim(const std::string& entry) {
    _PlayerDiceAnim->Play(entry);
    if (const UiAnimBase* anim = _PlayerDiceAnim->GetAnim(entry)) {
        // The rolling frames last as long as the entry's scaling, so the face is set as the dice
        // finishes growing or shrinking.
        _PlayerDiceRollAnim->Play(anim->_ScaleData._Duration);
    }
}

void UiHomeBase::ShowDiceFace() {
    _PlayerDiceRollAnim->pImage()->SetSprite(_DiceFaceValues.at(mDiceValue - 1));
}

void UiHomeBase::OnAnimDone(const engine::Ref<UiAnim>& anim) {
    if (anim == _PlayerScoreAnim->pAnimator()) {
        _PlayerScoreAnim->SetVisibility(false);
    } else if (anim == _PlayerDiceAnim) {
        _DiceFrame->SetActive(false);
    } else if (anim == _ExtraTimeAnim) {
        _ExtraTimeFrame->SetActive(false);
    }
}

void UiHomeBase::OnPlayerLeft(const SM_PlayerLeftGameTable& left) {
    if (IsAboutOwner(left)) {
        OnGameEnd();
    }
}

void UiHomeBase::OnPlayerKicked(const SM_PlayerKicked& kicked) {
    if (IsAboutOwner(kicked)) {
        OnGameEnd();
    }
}

// Serves a player who leaves, one who is kicked, and one who had already quit when `Init` ran. It
// touches only this home; the match may go on for the others.
void UiHomeBase::OnGameEnd() {
    ResetStates();
    _DiceFrame->SetActive(false);
    _ExtraTimeFrame->SetActive(false);
    _PlayerLeft->SetActive(true);
    _PlayerScore->SetVisibility(false);
    _ScorePlayerLeft->SetText(_PlayerScore->GetText());
}

bool UiHomeBase::IsAboutOwner(const SM_PlayerPacket& packet) const {
    // The player alone is not enough, because a message from another socket belongs to a different
    // table.
    return packet.socketId == mSocketId && packet.playerId == mOwnerPlayer->id;
}

bool UiHomeBase::IsLocalSeat() const {
    return mGameDataModel->IsLocalPlayer(mOwnerPlayer->id);
}

}  // namespace KestwoldGames::Rura
