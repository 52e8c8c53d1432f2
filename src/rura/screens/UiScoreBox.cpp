/*
 * Pops up a score and takes it away again. SetDetails plays the entry animation and starts a
 * timer; the timer, a press or a roll response for the same table then leads to Dismiss, which
 * plays the exit animation.
 */
#include "rura/screens/UiScoreBox.h"

#include "engine/canvas/input/Input.h"
#include "engine/core/Time.h"
#include "rura/model/GameUtilities.h"
#include "ui/anim/UiAnim.h"

namespace KestwoldGames::Rura {

void UiScoreBox::Describe(engine::Type<UiScoreBox>& type) {
    type.Extends<UiItem>().Field("_ScoreBox", &UiScoreBox::_ScoreBox);
}

void UiScoreBox::OnCreate() {
    UiItem::OnCreate();
    mSigRollDiceResponse->AddListener({this, &UiScoreBox::OnRollDiceResponse});
}

void UiScoreBox::OnDestroy() {
    mSigRollDiceResponse->RemoveListener({this, &UiScoreBox::OnRollDiceResponse});
    UiItem::OnDestroy();
}

void UiScoreBox::SetDetails(int score) {
    constexpr float kShownSeconds = 2;
    SetVisibility(true);
    mShownInFrame = engine::Time::Frame();
    _ScoreBox->SetText(score, true);
    PlayUnlessPlaying(UiAnim::InAnim);
    StartRoutine(GameUtilities::WaitEndCall(kShownSeconds, {this, &UiScoreBox::Dismiss}));
}

void UiScoreBox::OnUpdate() {
    if (engine::Input::WasAnythingPressed() && engine::Time::Frame() != mShownInFrame) {
        Dismiss();
    }
}

void UiScoreBox::OnRollDiceResponse(const SM_RollDice& reply) {
    // Rolls at other tables leave the box alone, and so does a roll while the box is inactive.
    if (reply.socketId == mSocketId && Owner()->IsActive()) {
        Dismiss();
    }
}

void UiScoreBox::Dismiss() {
    PlayUnlessPlaying(UiAnim::OutAnim);
}

void UiScoreBox::PlayUnlessPlaying(const std::string& entry) {
    // Dismissals can overlap, such as a press just before the timer ends; the test keeps a running
    // animation from starting over.
    if (!_ScoreBox->pAnimator()->IsPlaying(entry)) {
        _ScoreBox->PlayAnim(entry);
    }
}

}  // namespace KestwoldGames::Rura
