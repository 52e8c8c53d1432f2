/*
 * Runs one table's clock, buttons and reactions to the match, while the seats are filled by the
 * layout code of the same class. Init gives the board its socket id, and the handlers for match
 * signals compare that id with the one they receive, so that a signal for another table changes
 * nothing here. The ways in which play can end meet in OnGameEnds, which stops the clock, closes
 * an open leave question and resets the seat panels. The board goes away in OnResetGame, after its
 * table has been removed from the model.
 */
#include "rura/table/Board.h"

#include <algorithm>
#include <cmath>

#include "foundation/ExtensionMethods.h"
#include "foundation/text/Format.h"
#include "rura/screens/ToastMessagePopUp.h"
#include "rura/screens/UiHomeBase.h"
#include "rura/screens/UiHud.h"
#include "rura/screens/UiPlayerDetails.h"
#include "rura/table/Cell.h"
#include "rura/table/ColorData.h"
#include "rura/table/Dice.h"
#include "rura/table/UiLocalPlayer.h"
#include "ui/anim/UiAnim.h"
#include "ui/localization/Localization.h"
#include "ui/overlays/UiDialogBox.h"
#include "ui/widgets/UiTimer.h"

namespace KestwoldGames::Rura {
namespace {

/// Seconds before the end of the match at which the players are warned.
constexpr int kWarningTime = 30;
/// The clock is given whole seconds, and a damaged time must not overflow them.
constexpr float kLongestMatch = 1e9F;

}  // namespace

void Board::ShadowColorData::Describe(engine::Type<ShadowColorData>& type) {
    type.Field("cellColor", &ShadowColorData::cellColor).Field("color", &ShadowColorData::color);
}

void Board::Describe(engine::Type<Board>& type) {
    type.Extends<UiBase>()
        .Field("_ColorDataSO", &Board::_ColorDataSO)
        .Field("_ShadowColorData", &Board::_ShadowColorData)
        .Field("_Nodes", &Board::_Nodes)
        .Field("_SeatNodeDatas", &Board::_SeatNodeDatas)
        .Field("_UiHud", &Board::_UiHud)
        .Field("_GameTimer", &Board::_GameTimer)
        .Field("_AutoDiceStatus", &Board::_AutoDiceStatus)
        .Field("_LocalPlayerTemplate", &Board::_LocalPlayerTemplate)
        .Field("_OpponentPlayerTemplate", &Board::_OpponentPlayerTemplate)
        .Field("_HomeBaseTemplate", &Board::_HomeBaseTemplate)
        .Field("_SettingsButtonAnim", &Board::_SettingsButtonAnim)
        .Field("_AutoDiceOuterArrow", &Board::_AutoDiceOuterArrow)
        .Field("mUiPlayerDetails", &Board::mUiPlayerDetails)
        .Field("_BoardImage", &Board::_BoardImage)
        .Field("_BoardNodeParent", &Board::_BoardNodeParent)
        .Field("_PlayerParent", &Board::_PlayerParent)
        .Field("_Dice", &Board::_Dice)
        .Field("_ToastMessagePopUp", &Board::_ToastMessagePopUp)
        .Method("OnClickAutoDice", &Board::OnClickAutoDice)
        .Method("OnClickUiSettingsMenu", &Board::OnClickUiSettingsMenu)
        .Method("OnClickLeaveButton", &Board::OnClickLeaveButton);
}

void Board::OnCreate() {
    UiBase::OnCreate();
    mSigSettingsHidden->AddListener({this, &Board::OnCloseSettingsMenu});
    mSigResetGame->AddListener({this, &Board::OnResetGame});
    mSigMatchEndBroadcast->AddListener({this, &Board::OnMatchEnd});
    mSigGameEndBroadcast->AddListener({this, &Board::OnGameEnd});
    mSigResultResponse->AddListener({this, &Board::OnResult});
    mSigPlayerKickedBroadcast->AddListener({this, &Board::OnPlayerKickedBroadcast});
}

void Board::OnDestroy() {
    // The question stands apart from the board, and would otherwise outlive its table into the next one.
    CloseLeaveQuestion();
    UiBase::OnDestroy();
    mSigSettingsHidden->RemoveListener({this, &Board::OnCloseSettingsMenu});
    mSigResetGame->RemoveListener({this, &Board::OnResetGame});
    mSigMatchEndBroadcast->RemoveListener({this, &Board::OnMatchEnd});
    mSigGameEndBroadcast->RemoveListener({this, &Board::OnGameEnd});
    mSigResultResponse->RemoveListener({this, &Board::OnResult});
    mSigPlayerKickedBroadcast->RemoveListener({this, &Board::OnPlayerKickedBroadcast});
}

void Board::OnStart() {
    ShowAutoDiceState();
}

// The dice, the toast and the HUD get the same id as the board. Until this has run, mSocketId is 0
// and the handlers compare against that.
void Board::Init(SocketId id) {
    mSocketId = id;
    _Dice->Init(id);
    _ToastMessagePopUp->Init(id);
    _UiHud->Init(id);
}

void Board::ResetBoard() {
    _Dice->CancelRoll();
    for (const auto& cell : _Nodes) {
        cell->ResetCell();
    }
}

void Board::StartGameTimer(float time) {
    using TickHandler = engine::Callback<engine::Ref<UiTimer>, double>;
    // A match that starts with less than 30 seconds left gets no tick handler, and so no warning.
    // At exactly 30 the handler is set.
    const TickHandler onTick = time >= kWarningTime ? TickHandler{this, &Board::OnGameTimerTick} : nullptr;
    // The fraction is dropped and a negative time counts as 0, so 45.7 starts the clock at 45 and
    // -2 at 0.
    _GameTimer->StartTimer(static_cast<std::int64_t>(std::clamp(time, 0.0F, kLongestMatch)),
                           UiTimer::TimerUsage::ServerTime, {this, &Board::OnGameTimerComplete}, onTick,
                           nullptr);
}

const SeatNodeData* Board::GetSeatNodeData(int seatId) const {
    const auto found = std::find_if(_SeatNodeDatas.begin(), _SeatNodeDatas.end(), [seatId](const auto& node) {
        return static_cast<int>(node._SeatNo) == seatId;
    });
    // The pointer leads into _SeatNodeDatas, so it holds only as long as that vector is not
    // changed.
    return found == _SeatNodeDatas.end() ? nullptr : &*found;
}

engine::Ref<UiPlayer> Board::GetSeatPlayer(int seatId) const {
    // Seat 1 is at index 0. A number outside 1 to kSeatCount makes `at` throw, whereas an
    // unoccupied seat gives an empty reference.
    return mSeats.at(seatId - 1).player;
}

bool Board::IsShowingMove() const {
    return std::any_of(mSeats.begin(), mSeats.end(),
                       [](const Seat& seat) { return seat.player && seat.player->IsShowingMove(); });
}

void Board::OnClickAutoDice() {
    // The model holds the mode, and ShowAutoDiceState reads it back from there, so it has to be
    // switched before the display is refreshed.
    mGameDataModel->SetAutoDiceMode(!mGameDataModel->IsAutoDiceOn());
    ShowAutoDiceState();
    SendAnalytics(AnalyticEventName::rura_auto_dice_clicked);
    _Dice->OnAutoDiceSwitchOn();
}

void Board::OnClickUiSettingsMenu() {
    if (IsMatchOver()) {
        return;
    }
    mSigShowSettings->Dispatch();
    _SettingsButtonAnim->Play("In");
    SendAnalytics(AnalyticEventName::rura_settings_loaded);
}

// A tap on a button reaches its handler half a second after it was made, by when the match may have ended.
bool Board::IsMatchOver() const {
    const GameState state = mGameDataModel->serverGameData.GetGameState(mSocketId);
    return state == GameState::None || state == GameState::Completed || state == GameState::Abandoned;
}

void Board::OnClickLeaveButton() {
    if (IsMatchOver()) {
        return;
    }
    const auto box = UiDialogBox::ShowKey("quit_confirmation", "leavegame", DialogBoxType::YES_NO);
    if (!box) {
        return;
    }
    // Kept so that CloseLeaveQuestion can take the box away if the match ends or the board is
    // destroyed before the player answers.
    mLeaveDialogBox = box;
    // Going back counts as No, so the table is left only on a Yes.
    box->_BackBtn = box->pBtnNo();
    box->OnNo.Add({this, [this] { SendAnalytics(AnalyticEventName::rura_leave_table_clicked_no); }});
    box->OnYes.Add({this, &Board::LeaveTable});
}

void Board::LeaveTable() {
    // The question has been answered, so a later CloseLeaveQuestion must find nothing to hide.
    mLeaveDialogBox = nullptr;
    // This only sends the request. The board stays until OnResetGame runs for its id.
    mSigSendSocketMesage->Dispatch(mSocketId, ExtensionMethods::ToJson(CM_LeaveTable()));
    SendAnalytics(AnalyticEventName::rura_leave_table_clicked_yes);
}

void Board::OnCloseSettingsMenu() {
    _SettingsButtonAnim->Play("Out");
    SendAnalytics(AnalyticEventName::rura_settings_closed);
}

void Board::OnResetGame(SocketId socketId) {
    if (socketId == mSocketId) {
        mGameDataModel->RemoveTable(socketId);
        engine::Destroy(Owner());
    }
}

void Board::OnMatchEnd(const SM_MatchEnd& matchEnd) {
    OnMatchOver(matchEnd.socketId);
}

void Board::OnResult(const SM_Result& result) {
    OnMatchOver(result.socketId);
}

void Board::OnMatchOver(SocketId socketId) {
    if (socketId == mSocketId) {
        // Both the match end and the result lead here, so this may run twice for one match.
        // OnGameEnds allows for that: the second time there is no question left to close, and the
        // clock is merely set to zero and stopped again.
        OnGameEnds();
        _Dice->StopOnGameEnd();
    }
}

void Board::OnGameEnd(const SM_GameEnd& gameEnd) {
    if (gameEnd.socketId == mSocketId) {
        // Unlike OnMatchOver, this leaves the dice alone.
        OnGameEnds();
    }
}

void Board::OnPlayerKickedBroadcast(const SM_PlayerKicked& playerKicked) {
    // When another player is kicked, the match goes on for this one, so the clock keeps running.
    if (playerKicked.socketId == mSocketId && mGameDataModel->IsLocalPlayer(playerKicked.playerId)) {
        OnGameEnds();
    }
}

void Board::OnGameEnds() {
    _GameTimer->SetText("00:00");
    _GameTimer->StopTimer();
    CloseLeaveQuestion();
    // A turn timer left running would go on ticking behind the results.
    for (const Seat& seat : mSeats) {
        // A seat that was never filled has no panel. One whose player has left still has its
        // panel, which is reset with the others.
        if (seat.panel) {
            seat.panel->ResetStates();
        }
    }
}

void Board::CloseLeaveQuestion() {
    // The member is emptied before Hide is called, so a second call, even one made while the box
    // is hiding, finds nothing to do.
    if (const auto question = std::exchange(mLeaveDialogBox, nullptr)) {
        question->Hide();
    }
}

void Board::OnGameTimerTick(const engine::Ref<UiTimer>& timer, double timeRemaining) {
    // Whole seconds are compared and shown: 31.0 is still too early, while 30.9 becomes 30 and
    // gives the warning with the number 30.
    const double seconds = std::trunc(timeRemaining);
    if (seconds <= kWarningTime) {
        // The number has to be filled in, so this toast is given finished text, unlike the one in
        // OnGameTimerComplete, which is given a key.
        mSigShowToast->Dispatch(Format(Localization::Get("gameendsinxseconds"), seconds), false,
                                ToastLength::Medium);
        // The handler is taken off after its first warning, or the toast would come again on each
        // later tick.
        timer->ClearOnTickCallback();
    }
}

void Board::OnGameTimerComplete(const engine::Ref<UiTimer>& timer) {
    mSigShowToast->Dispatch("players_will_play_their_last_turn", true, ToastLength::Long);
    timer->SetText("00:00");
}

void Board::ShowAutoDiceState() {
    const bool isOn = mGameDataModel->IsAutoDiceOn();
    _AutoDiceStatus->SetLocaleText(isOn ? "on" : "off");
    if (isOn) {
        _AutoDiceOuterArrow->Play("RotateClockWise");
    } else {
        _AutoDiceOuterArrow->Stop();
    }
}

void Board::SendAnalytics(AnalyticEventName name) const {
    mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent, name, mSocketId);
}

}  // namespace KestwoldGames::Rura
