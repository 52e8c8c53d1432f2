/*
 * Plays the countdown before a fresh game, with the animation itself as the clock. The start
 * signal shows the last sprite and plays "In"; each end of that entry steps `index` down and plays
 * it again, until sprite 0 is done and a short timer hides the screen. Coming back from a pause
 * drops the countdown, sound included.
 */
#include "rura/screens/UiGameStartCountDown.h"

#include "engine/assets/Sprite.h"
#include "ui/anim/UiAnim.h"
#include "ui/core/UiItem.h"

namespace KestwoldGames::Rura {

void UiGameStartCountDown::Describe(engine::Type<UiGameStartCountDown>& type) {
    type.Extends<UiBase>()
        .Field("_GameStartCountDownSfx", &UiGameStartCountDown::_GameStartCountDownSfx)
        .Field("_CountDownAnim", &UiGameStartCountDown::_CountDownAnim)
        .Field("_CountDownAnimContents", &UiGameStartCountDown::_CountDownAnimContents)
        .Method("OnCountdownAnimDone", &UiGameStartCountDown::OnCountdownAnimDone);
}

void UiGameStartCountDown::OnCreate() {
    UiBase::OnCreate();
    mSigPlayGameStartAnim->AddListener({this, &UiGameStartCountDown::OnPlayGameStartAnim});
    OnVisibilityChanged(false);
}

void UiGameStartCountDown::OnDestroy() {
    mSigPlayGameStartAnim->RemoveListener({this, &UiGameStartCountDown::OnPlayGameStartAnim});
    UiBase::OnDestroy();
}

void UiGameStartCountDown::OnPause(bool paused) {
    // The server has counted on in the meantime.
    if (!paused) {
        _GameStartCountDownSfx.Stop();
        Hide();
    }
}

// Tells a new game from one joined late. With a countdown of 3 and a match time of 480, 483
// seconds remaining is fresh, while 482.5 is not. Without an active table the answer is no.
bool UiGameStartCountDown::IsFreshStart() const {
    // At a fresh start the two sides are equal but for the rounding of their sum.
    constexpr float kTolerance = 0.01F;
    const auto table = mGameDataModel->serverGameData.GetActiveGameData();
    return table &&
           table->remainingMatchTime + kTolerance >= mGameDataModel->countDownTime + table->matchTime;
}

void UiGameStartCountDown::OnPlayGameStartAnim() {
    if (_CountDownAnimContents.empty() || !IsFreshStart()) {
        return;
    }
    // The check for an empty list above is needed here: `index` is unsigned, and 0 - 1 would wrap
    // to a huge position.
    index = _CountDownAnimContents.size() - 1;
    _GameStartCountDownSfx.Play();
    Show();
    _CountDownAnim->SetSprite(_CountDownAnimContents[index]);
    _CountDownAnim->pAnimator()->Play(UiAnim::InAnim);
}

void UiGameStartCountDown::OnCountdownAnimDone() {
    constexpr float kLingerSeconds = 0.15F;
    // Tested before the decrement below, which keeps `index` from wrapping. Four sprites run as 3,
    // 2, 1, 0, and the last one lingers for 0.15 seconds.
    if (index == 0) {
        mSigTimerRegister->Dispatch({this, [this](float /*elapsed*/) { Hide(); }}, kLingerSeconds);
        return;
    }
    _CountDownAnim->SetSprite(_CountDownAnimContents[--index]);
    _CountDownAnim->pAnimator()->Play(UiAnim::InAnim);
}

}  // namespace KestwoldGames::Rura
