/*
 * Shows a pop-up with a row of marks for the turns that may be missed and the extra time that is
 * left. OnSkippedTurn shows the menu, rebuilds the marks, then starts one routine that fits the
 * panel and one that hides the menu. A turn at the active table or a board reset hides it sooner.
 * The marks are rebuilt on each showing because the active table sets their number.
 */
#include "rura/screens/UiTurnSkipped.h"

#include <algorithm>

#include "engine/canvas/layout/Layout.h"
#include "foundation/text/Format.h"
#include "foundation/time/TimeUtilities.h"
#include "rura/model/Constants.h"
#include "rura/model/GameUtilities.h"

namespace KestwoldGames::Rura {

namespace {

constexpr float kShownSeconds = 3;
constexpr std::size_t kImagesThatFit = 4;
constexpr float kHeightWithoutImages = 220;
constexpr float kMarginsBesideImages = 112;

}  // namespace

void UiTurnSkippedImage::Describe(engine::Type<UiTurnSkippedImage>& type) {
    type.Extends<UiItem>()
        .Field("mCrossImage", &UiTurnSkippedImage::mCrossImage)
        .Field("_RedColor", &UiTurnSkippedImage::_RedColor)
        .Field("_GreenColor", &UiTurnSkippedImage::_GreenColor);
}

void UiTurnSkippedImage::SetMissed(bool isMissed) {
    SetColor(isMissed ? _RedColor : _GreenColor);
    mCrossImage->SetVisibility(isMissed);
}

void UiTurnSkipped::Describe(engine::Type<UiTurnSkipped>& type) {
    type.Extends<UiMenu>()
        .Field("_TurnSkipped", &UiTurnSkipped::_TurnSkipped)
        .Field("mTurnsSkippedPanel", &UiTurnSkipped::mTurnsSkippedPanel)
        .Field("mNoOfTurnsSkippedFrame", &UiTurnSkipped::mNoOfTurnsSkippedFrame)
        .Field("_ExtraTimeRemaining", &UiTurnSkipped::_ExtraTimeRemaining);
}

void UiTurnSkipped::OnCreate() {
    UiMenu::OnCreate();
    mSigTurnSkipped->AddListener({this, &UiTurnSkipped::OnSkippedTurn});
    mSigPlayerTurnBroadcast->AddListener({this, &UiTurnSkipped::OnPlayerTurn});
    mSigResetBoard->AddListener({this, &UiTurnSkipped::HideIfShown});
    // Read before FitPanel first resizes the panel, since each fit starts from this size and not
    // from the last result.
    mPanelSize = mTurnsSkippedPanel->Size();
    OnVisibilityChanged(false);
}

void UiTurnSkipped::OnDestroy() {
    mSigTurnSkipped->RemoveListener({this, &UiTurnSkipped::OnSkippedTurn});
    mSigPlayerTurnBroadcast->RemoveListener({this, &UiTurnSkipped::OnPlayerTurn});
    mSigResetBoard->RemoveListener({this, &UiTurnSkipped::HideIfShown});
    UiMenu::OnDestroy();
}

void UiTurnSkipped::OnSkippedTurn(int skippedTurns, float extraTimeRemaining) {
    Show();
    SetUi(skippedTurns);
    // A turn may say that less than none is left, which is none.
    _ExtraTimeRemaining->SetRawText(
        TimeUtilities::GetTimerStringShortNoAbbreviations(std::max(extraTimeRemaining, 0.0F)));
    _TurnSkipped.Play();
    // Without this, the hiding routine of an earlier miss would close the pop-up too soon. It has
    // to come before the two starts below, or it would stop them as well.
    StopAllRoutines();
    StartRoutine(FitPanel());
    StartRoutine(GameUtilities::WaitEndCall(kShownSeconds, {this, &UiTurnSkipped::Hide}));
}

void UiTurnSkipped::SetUi(int skippedTurns) {
    ClearWidgets();
    mMissedTurnImages.clear();
    const auto table = mGameDataModel->serverGameData.GetActiveGameData();
    // Without an active table no marks are made. With a limit of 3 and 2 skipped turns, marks 1
    // and 2 are shown as missed and mark 3 is not.
    for (int turn = 1; table && turn <= std::min(table->maxMissedTurnCount, kMostMissedTurnMarks); ++turn) {
        mMissedTurnImages.push_back(AddWidget<UiTurnSkippedImage>(ToText(turn)));
        mMissedTurnImages.back()->SetMissed(turn <= skippedTurns);
    }
}

engine::Routine UiTurnSkipped::FitPanel() {
    // The marks were added in this frame, so the width of their frame is read once the frame has
    // ended.
    co_await engine::EndOfFrame();
    engine::Vec2 size = mPanelSize;
    // No marks shrink the height, one to four keep the scene's size, and from five on the width
    // follows the frame.
    if (mMissedTurnImages.empty()) {
        size.y = kHeightWithoutImages;
    } else if (mMissedTurnImages.size() > kImagesThatFit) {
        size.x = mNoOfTurnsSkippedFrame->Size().x + kMarginsBesideImages;
    }
    mTurnsSkippedPanel->SetSize(size);
    engine::Layout::RebuildNow(*mTurnsSkippedPanel);
}

void UiTurnSkipped::OnPlayerTurn(const SM_PlayerTurn& playerTurn) {
    if (playerTurn.socketId == mGameDataModel->serverGameData.ActiveGameTableSocketId()) {
        HideIfShown();
    }
}

void UiTurnSkipped::HideIfShown() {
    // The signals also arrive while the pop-up is hidden.
    if (IsVisible()) {
        Hide();
    }
}

}  // namespace KestwoldGames::Rura
