/*
 * Turns the end-of-game packets into a ranked list of score cards and sends the player on from
 * there. Hold stores a packet before anything is drawn, because the drawing methods read the held
 * result, socket id and game id. A game end or a first match end waits for a toast, while a result
 * reply is drawn at once; drawing goes through SetResultData, which rebuilds the rows. A reset of
 * the held table drops the result, so the toast's callback and the buttons that use the result
 * test for it first.
 */
#include "rura/screens/UiResult.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "foundation/QzDebug.h"
#include "rura/model/Constants.h"
#include "rura/model/GameUtilities.h"
#include "rura/screens/HostRequests.h"
#include "rura/screens/UiResultItem.h"

namespace KestwoldGames::Rura {

namespace {

constexpr float kToastSeconds = 2.5F;
constexpr float kToastDelay = 0.25F;

/// A table has at most four seats, so a result that lists more cards is not shown whole: the best ranks stay,
/// and so does the local player's card wherever it is.
void KeepOneTableOfCards(std::vector<PlayerScoreCardData>& cards, PlayerId localPlayer) {
    constexpr std::size_t kKept = kSeatCount;
    // Counted up front, because the message below still needs the old size after the resize.
    const std::size_t total = cards.size();
    if (total <= kKept) {
        return;
    }
    std::ranges::stable_sort(cards, {}, &PlayerScoreCardData::rank);
    const auto last = cards.begin() + kKept - 1;
    // With ranks 1 to 6 and the local player sixth, the rotation moves that card to the fourth
    // place and pushes ranks 4 and 5 behind it, so 1, 2, 3 and 6 are kept in that order. A local
    // card already among the first four, or none at all, leaves the sorted list as it is.
    if (const auto local = std::ranges::find(cards, localPlayer, &PlayerScoreCardData::playerId);
        local != cards.end() && local > last) {
        std::rotate(last, local, local + 1);
    }
    cards.resize(kKept);
    QzDebug::LogError(Format("The result lists {0} score cards for a table of {1} seats: {2} are left out",
                             total, kKept, total - kKept));
}

}  // namespace

void UiResult::Describe(engine::Type<UiResult>& type) {
    type.Extends<UiRankList>()
        .Field("_Prize", &UiResult::_Prize)
        .Field("_EntryFee", &UiResult::_EntryFee)
        .Field("_PracticeGameUi", &UiResult::_PracticeGameUi)
        .Field("_MatchId", &UiResult::_MatchId)
        .Field("_WonResultBar", &UiResult::_WonResultBar)
        .Field("_DefaultResultBar", &UiResult::_DefaultResultBar)
        .Field("_PlayAgainBtn", &UiResult::_PlayAgainBtn)
        .Field("_PlayerResultTemplateBgImage1", &UiResult::_PlayerResultTemplateBgImage1)
        .Field("_PlayerResultTemplateBgImage2", &UiResult::_PlayerResultTemplateBgImage2)
        .Field("_PlayerResultTemplateBgImage3", &UiResult::_PlayerResultTemplateBgImage3)
        .Field("_OpponentResultItem", &UiResult::_OpponentResultItem)
        .Field("_LocalResultItem", &UiResult::_LocalResultItem)
        .Field("_DefaultRibbion", &UiResult::_DefaultRibbion)
        .Field("_WonSound", &UiResult::_WonSound)
        .Field("_LostSound", &UiResult::_LostSound)
        .Method("OnClickPlayAgain", &UiResult::OnClickPlayAgain)
        .Method("OnClickReport", &UiResult::OnClickReport)
        .Method("OnClickInfo", &UiResult::OnClickInfo)
        .Method("OnClickLobby", &UiResult::OnClickLobby)
        .Method("OnClickClose", &UiResult::OnClickClose)
        .Method("OnClickRematch", &UiResult::OnClickRematch)
        .Method("OnClickReplay", &UiResult::OnClickReplay);
}

void UiResult::OnCreate() {
    UiRankList::OnCreate();
    mSigGameEndBroadcast->AddListener({this, &UiResult::OnGameEnd});
    mSigMatchEndBroadcast->AddListener({this, &UiResult::OnMatchEnd});
    mSigResultResponse->AddListener({this, &UiResult::OnResult});
    mSigResetGame->AddListener({this, &UiResult::OnResetGame});
    OnVisibilityChanged(false);
}

// Mirrors OnCreate: each listener added there is removed here, so that no signal calls a destroyed
// screen.
void UiResult::OnDestroy() {
    mSigGameEndBroadcast->RemoveListener({this, &UiResult::OnGameEnd});
    mSigMatchEndBroadcast->RemoveListener({this, &UiResult::OnMatchEnd});
    mSigResultResponse->RemoveListener({this, &UiResult::OnResult});
    mSigResetGame->RemoveListener({this, &UiResult::OnResetGame});
    UiRankList::OnDestroy();
}

// Shows the result without the winning or losing sound, which belongs to the match end.
void UiResult::OnGameEnd(const SM_GameEnd& gameEnd) {
    Hold(gameEnd);
    AfterGameOverToast(&UiResult::SetResultData);
}

void UiResult::OnMatchEnd(const SM_MatchEnd& matchEnd) {
    // Read before Hold, which fills the result and would make this false every time.
    const bool isFirstResult = !mResultData;
    Hold(matchEnd);
    if (isFirstResult) {
        // A later match end only replaces the data unless the screen is already up. If a game
        // end's toast is still pending, its callback reads the held result when it runs and so
        // draws the newer one.
        AfterGameOverToast(&UiResult::SetUi);
    } else if (IsVisible()) {
        SetUi();
    }
}

void UiResult::OnResult(const SM_Result& reply) {
    Hold(reply);
    SetResultData();
}

void UiResult::OnResetGame(SocketId socketId) {
    // Signals for other tables are ignored; the held result stays until its own table is reset.
    if (socketId == mSocketId) {
        Hide();
        mResultData.reset();
        mGameDataModel->RemoveTable(socketId);
    }
}

void UiResult::Hold(const SM_ResultPacket& packet) {
    // This is a copy, so trimming it leaves the packet untouched, and later readers see no more
    // cards than a table has seats.
    mResultData = packet.result;
    KeepOneTableOfCards(mResultData->scorecards, mGameDataModel->pLocalPlayerId());
    mSocketId = packet.socketId;
    mGameId = packet.gameId;
}

void UiResult::AfterGameOverToast(void (UiResult::*show)()) {
    // The table can be reset while the toast is up. The result is empty by then, and the drawing
    // methods would dereference it without a test.
    const auto showUnlessReset = [this, show] {
        if (mResultData) {
            (this->*show)();
        }
    };
    mSigShowPrimaryToastMessage->Dispatch("game_end", kToastSeconds, kToastDelay, {this, showUnlessReset});
}

void UiResult::SetUi() {
    // Practice games stay silent. Elsewhere the sound follows the prize, so HasLocalPlayerWon
    // needs a held result here.
    if (!mGameDataModel->pStartData(mSocketId).isPracticeGame) {
        (HasLocalPlayerWon() ? _WonSound : _LostSound).Play();
    }
    SetResultData();
}

// Draws everything from the held result, so it can run again on a visible screen when newer data
// comes in. The caller must make sure that a result is held.
void UiResult::SetResultData() {
    if (!IsVisible()) {
        Show();
    }
    const GameStartData& start = mGameDataModel->pStartData(mSocketId);
    // A practice game gets the default bar even if the local card carries a prize. Testing that
    // first also skips the search for the local card.
    const bool hasWon = !start.isPracticeGame && HasLocalPlayerWon();
    _WonResultBar->SetVisibility(hasWon);
    _DefaultResultBar->SetVisibility(!hasWon);
    _MatchId->TextFormat("match_id", {mGameId, "#9E9E9E"});

    const PrizeStructureData& prizes = mResultData->prizeStructure;
    _PracticeGameUi->SetVisibility(start.isPracticeGame);
    _Prize->SetVisibility(!start.isPracticeGame);
    _EntryFee->SetVisibility(!start.isPracticeGame);
    _Prize->SetText(GameUtilities::GetEntryFeeOrPrizeText(prizes.virtualPrize, prizes.cashPrize));
    _EntryFee->SetText(GameUtilities::GetEntryFeeOrPrizeText(prizes.virtualFee, prizes.cashFee));

    InstantiateResultItem();
    _PlayAgainBtn->SetActive(start.isPlayAgainEnabled);
    // Comes after Show and after the rows are cloned, as FitList requires. Hold leaves four cards
    // at most, which FitList still takes as a short list, so this panel takes the height of its
    // grid.
    FitList(mResultData->scorecards.size());
    SendAnalytics(AnalyticEventName::rura_results_screen_loaded);
}

void UiResult::InstantiateResultItem() {
    // Without this, a redraw would add the new rows below the old ones.
    ClearWidgets();
    std::vector<PlayerScoreCardData> cards = mResultData->scorecards;
    // Still needed after Hold, since a result of four cards or fewer is kept there in the order it
    // came in. Cards of equal rank keep their order, and only this copy is sorted.
    std::ranges::stable_sort(cards, {}, &PlayerScoreCardData::rank);
    for (const PlayerScoreCardData& card : cards) {
        const bool isLocal = mGameDataModel->IsLocalPlayer(card.playerId);
        const auto row = engine::Clone(isLocal ? _LocalResultItem : _OpponentResultItem, _Grid);
        row->Init(card, _DefaultRibbion);
        if (isLocal) {
            MarkAsLocal(*row, card);
        }
    }
}

void UiResult::MarkAsLocal(UiResultItem& row, const PlayerScoreCardData& card) {
    // Among three cards, rank 1 takes the first image, rank 2 the second and rank 3 the third.
    // First place is tested before last, so a lone card of rank 1 counts as first.
    if (card.rank == 1) {
        row.SetSprite(_PlayerResultTemplateBgImage1);
    } else if (card.rank == std::ssize(mResultData->scorecards)) {
        row.SetSprite(_PlayerResultTemplateBgImage3);
    } else {
        row.SetSprite(_PlayerResultTemplateBgImage2);
    }
    // The table may have no analytics record, in which case the row is still marked but nothing is
    // stored.
    if (AnalyticData* record = mGameDataModel->gameAnalyticsData.GetAnalyticData(mSocketId)) {
        record->rank = card.rank;
        record->winCashAmt = card.winReal;
        record->winVirtualAmt = card.winVirtual;
    }
}

// Winning means having a prize, not being first: a second place with a cash prize counts as won. A
// missing card is logged and counts as lost.
bool UiResult::HasLocalPlayerWon() const {
    const std::vector<PlayerScoreCardData>& cards = mResultData->scorecards;
    const auto card =
        std::ranges::find(cards, mGameDataModel->pLocalPlayerId(), &PlayerScoreCardData::playerId);
    if (card == cards.end()) {
        QzDebug::LogError("The result has no score card for the local player");
        return false;
    }
    return HasPrize(*card);
}

// The buttons can still be hit while the screen fades out, when the result has already been dropped.

void UiResult::OnClickPlayAgain() {
    if (mResultData) {
        // The request is built and the click recorded before the reset goes out, because
        // OnResetGame answers it by dropping the result and removing the table that the game type
        // is read from.
        const FlutterMessage request = PlayAgainRequest(mGameDataModel->pStartData(mSocketId).gameType);
        SendAnalytics(AnalyticEventName::rura_results_play_again_clicked);
        mSigResetGame->Dispatch(mSocketId);
        mSigSendMessageToFlutter->Dispatch(request);
    }
}

void UiResult::OnClickReport() {
    if (mResultData) {
        mSigSendMessageToFlutter->Dispatch(ReportProblemRequest(mResultData->matchId));
        SendDeviceLogs();
    }
}

void UiResult::OnClickInfo() {
    if (mResultData) {
        // The number of held cards is passed as the number of players.
        mSigShowPrizeBreakup->Dispatch(mSocketId, mResultData->prizeStructure,
                                       static_cast<int>(mResultData->scorecards.size()));
    }
}

void UiResult::OnClickLobby() {
    LeaveForLobby(AnalyticEventName::rura_results_lobby_clicked);
}

void UiResult::OnClickClose() {
    LeaveForLobby(AnalyticEventName::rura_results_close_clicked);
}

// Both ways out share this and differ only in the event they record. Nothing is dropped here: the
// result stays held until the table is reset.
void UiResult::LeaveForLobby(AnalyticEventName click) {
    if (mResultData) {
        SendAnalytics(click);
        mSigBackToLobby->Dispatch(mSocketId);
    }
}

void UiResult::OnClickRematch() {
    engine::Log::Info("OnClickRematch");
}

void UiResult::SendDeviceLogs() {
    mSigUploadDeviceLogs->Dispatch({}, {}, {});
}

void UiResult::SendAnalytics(AnalyticEventName name) const {
    mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent, name, mSocketId);
}

}  // namespace KestwoldGames::Rura
