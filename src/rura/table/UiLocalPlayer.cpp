/*
 * Carries the local player's turn from the dice to the sent move. The finished dice stores the
 * roll and asks through a signal which tokens can go; the answer leads to a skip, an automatic
 * move or an offer, and MoveSelectedRuraman sends the request. The last request is remembered so
 * that an error reply can be matched to it, and moves refused as invalid are filtered out of later
 * offers. The roll must be stored before the question goes out and stay until the request has been
 * noted.
 */
#include "rura/table/UiLocalPlayer.h"

#include <algorithm>

#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "rura/screens/UiHomeBase.h"
#include "rura/table/Board.h"
#include "rura/table/Cell.h"
#include "rura/table/Dice.h"
#include "rura/table/Ruraman.h"

namespace KestwoldGames::Rura {

void UiLocalPlayer::Describe(engine::Type<UiLocalPlayer>& type) {
    type.Extends<UiPlayer>().Field("_Turn", &UiLocalPlayer::_Turn);
}

void UiLocalPlayer::OnCreate() {
    UiPlayer::OnCreate();
    mSigDiceAnimCompleted->AddListener({this, &UiLocalPlayer::OnDiceAnimCompleted});
    mSigOnSocketMessageErrorReceived->AddListener({this, &UiLocalPlayer::OnPacketError});
    mSigMoveResponse->AddListener({this, &UiLocalPlayer::OnMoveAccepted});
    mSigTimedOut->AddListener({this, &UiLocalPlayer::OnTimedOut});
}

void UiLocalPlayer::OnDestroy() {
    UiPlayer::OnDestroy();
    mSigDiceAnimCompleted->RemoveListener({this, &UiLocalPlayer::OnDiceAnimCompleted});
    mSigOnSocketMessageErrorReceived->RemoveListener({this, &UiLocalPlayer::OnPacketError});
    mSigMoveResponse->RemoveListener({this, &UiLocalPlayer::OnMoveAccepted});
    mSigTimedOut->RemoveListener({this, &UiLocalPlayer::OnTimedOut});
}

void UiLocalPlayer::Init(SocketId socketId, HomeBaseType homeBaseType, const SeatNodeData& seatNodeData,
                         const engine::Ref<UiHomeBase>& uiHomeBase,
                         std::shared_ptr<PlayerDetails> playerDetails) {
    // The base stores the seat, the player's details and the panel, which the next two lines use.
    UiPlayer::Init(socketId, homeBaseType, seatNodeData, uiHomeBase, std::move(playerDetails));
    InitRuramen({this, &UiLocalPlayer::OnRuramanSelected});
    _Homebase->_TurnEnds = {this, &UiLocalPlayer::OnTimerEnds};
}

// Adds the roll to the position on the path, not to the cell number. From position 50 a 6 lands on
// 56, home; from 54 a 3 gives 57, which has no cell, so the result is -1. A token off the path
// gives -1 too.
int UiLocalPlayer::GetLandingCellIndex(const engine::Ref<Ruraman>& ruraman) const {
    const std::optional<int> position = ruraman->pPathPosition();
    const engine::Ref<Cell> landing = position ? pSeatNodeData().CellAt(*position + mDiceValue) : nullptr;
    return landing ? landing->pIndex() : -1;
}

void UiLocalPlayer::PlayRuramanSelectionAnimation(const RuramanList& ruramen) {
    for (const auto& ruraman : ruramen) {
        ruraman->PlaySelectionAnim();
    }
}

void UiLocalPlayer::StopRuramanSelectionAnimation() {
    for (const auto& ruraman : pActiveRuramen()) {
        ruraman->StopSelectionAnim();
    }
}

void UiLocalPlayer::OnPlayerTurnReceived(const SM_PlayerTurn& playerTurn) {
    if (playerTurn.socketId != mSocketId) {
        return;
    }
    UiPlayer::OnPlayerTurnReceived(playerTurn);
    StopRuramanSelectionAnimation();
    // Refusals go once another player has the turn. A repeated turn packet for this player keeps
    // them, so a replayed roll does not send a refused move again.
    if (!IsMine(playerTurn)) {
        mRefusedMoves.clear();
    } else {
        SendAnalytics(AnalyticEventName::rura_turn);
        _Turn.Play();
        mSigVibrate->Dispatch();
    }
}

void UiLocalPlayer::OnMoveRuramanResponse(const SM_MoveRuraman& move) {
    UiPlayer::OnMoveRuramanResponse(move);
    if (move.socketId == mSocketId) {
        mRefusedMoves.clear();
    }
    const std::optional<RuramenPosition>& way = move.moveData.ruramenPosition;
    if (!IsMine(move) || !way) {
        return;
    }
    // The move may have been made for us, or sent before a reconnection offered the tokens again.
    StopRuramanSelectionAnimation();
    const std::size_t captures = move.ruramanBackToHome ? move.ruramanBackToHome->size() : 0;
    for (std::size_t count = 0; count < captures; ++count) {
        SendAnalytics(AnalyticEventName::rura_token_killed);
    }
    if (AnalyticData* analytics = mGameDataModel->gameAnalyticsData.GetAnalyticData(mSocketId)) {
        analytics->tokenNumber = way->id;
        // toPosition is a board-wide number, so it is compared with the number of the path's last
        // cell rather than with position 56; the path must not be empty.
        analytics->tokensReachedAtHome += way->toPosition == pSeatNodeData()._Paths.back()->pIndex() ? 1 : 0;
    }
}

void UiLocalPlayer::OnDiceAnimCompleted(int value) {
    // The signal carries only a value, so this seat takes it only while the dice of its own board
    // is revealing.
    const auto board = GetComponentInParents<Board>();
    if (!board->pDice()->IsRevealing()) {
        return;
    }
    // Roll and flag are set before the question goes out, as the answer may come back during
    // Dispatch and depends on them.
    mDiceValue = value;
    mCanSelectPuck = true;
    mSigValidRuramen->Dispatch(pActiveRuramen(), {this, &UiLocalPlayer::OnMovableRuramen});
}

void UiLocalPlayer::OnMovableRuramen(const RuramanList& movable) {
    RuramanList ruramen = movable;
    std::erase_if(ruramen, [this](const auto& ruraman) { return IsRefused(ruraman); });
    // Only refusals of this roll count: after a refused 6, a roll of 3 is handled as if nothing
    // had been refused.
    const bool isAnyRefused =
        std::any_of(mRefusedMoves.begin(), mRefusedMoves.end(),
                    [this](const SentMove& move) { return move.diceValue == mDiceValue; });
    if (isAnyRefused) {
        OfferWhatIsLeft(ruramen);
    } else if (ruramen.empty()) {
        MoveSelectedRuraman(nullptr);
    } else if (ruramen.size() == 1) {
        ruramen.front()->OnSelectRuraman();
    } else {
        PlayRuramanSelectionAnimation(ruramen);
    }
}

void UiLocalPlayer::OfferWhatIsLeft(const RuramanList& ruramen) {
    QZ_LOG(Game, "A move for this roll was refused; {0} tokens are offered", ruramen.size());
    if (!ruramen.empty()) {
        // Whatever made the server refuse, no token goes by itself: the player chooses.
        PlayRuramanSelectionAnimation(ruramen);
    } else if (!IsRefused(nullptr)) {
        // The server may see no token that can go, and the skip is then the one move it takes.
        MoveSelectedRuraman(nullptr);
    } else {
        // No token is left to offer and the skip has been refused too, so nothing is sent and the
        // choice closes. The toast appears only when this seat's table is the active one.
        mCanSelectPuck = false;
        if (mSocketId == mGameDataModel->serverGameData.ActiveGameTableSocketId()) {
            mSigShowToast->Dispatch("no_move_left", true, ToastLength::Long);
        }
    }
}

void UiLocalPlayer::OnRuramanSelected(const engine::Ref<Ruraman>& ruraman) {
    // Checked before the exchange, so a tap on a refused token does not use up the choice.
    if (IsRefused(ruraman)) {
        return;
    }
    // The first accepted tap clears the flag; a second one before the next roll sends nothing.
    if (std::exchange(mCanSelectPuck, false)) {
        MoveSelectedRuraman(ruraman);
        StopRuramanSelectionAnimation();
    }
}

void UiLocalPlayer::MoveSelectedRuraman(const engine::Ref<Ruraman>& selectedRuraman) {
    CM_Move request;
    request.playerId = mGameDataModel->pLocalPlayerId();
    MoveData& move = request.msg_MoveData.moveData;
    move.diceValue = mDiceValue;
    move.canSkipTurn = !selectedRuraman;
    move.ruramenPosition = selectedRuraman
                               ? RuramenPosition{selectedRuraman->pId(), selectedRuraman->pCell()->pIndex(),
                                                 GetLandingCellIndex(selectedRuraman)}
                               : RuramenPosition{};
    mSigSendSocketMesage->Dispatch(mSocketId, ExtensionMethods::ToJson(request));
    // MoveOf reads mDiceValue, so the move is noted before the roll is cleared.
    mLastMove = MoveOf(selectedRuraman);
    mDiceValue = -1;
}

void UiLocalPlayer::OnPacketError(const SM_PacketBase& packet) {
    if (packet.socketId != mSocketId || packet.type != CommandType::RES_PLAYER_MOVE || !mLastMove) {
        return;
    }
    // Taken out at once, so a second error packet for the same request finds no move to mark.
    const std::optional<SentMove> move = std::exchange(mLastMove, std::nullopt);
    // Other codes are about the server's state or the turn: the same move may well be taken once the state
    // has come.
    if (packet.error && ErrorType::IsInvalidMove(packet.error->code)) {
        mRefusedMoves.push_back(*move);
    }
}

void UiLocalPlayer::OnMoveAccepted(const SM_Move& reply) {
    if (reply.socketId == mSocketId) {
        mRefusedMoves.clear();
    }
}

void UiLocalPlayer::OnTimedOut(const SM_PlayerTimedOut& timedOut) {
    if (timedOut.socketId == mSocketId) {
        mRefusedMoves.clear();
    }
}

// With a roll of 4, token 2 on cell 17 gives {4, 2, 17}. Once the token stands on cell 21 the
// result differs, and the old refusal no longer holds it back.
UiLocalPlayer::SentMove UiLocalPlayer::MoveOf(const engine::Ref<Ruraman>& ruraman) const {
    if (!ruraman) {
        return {mDiceValue, 0, 0};
    }
    const engine::Ref<Cell> cell = ruraman->pCell();
    return {mDiceValue, ruraman->pId(), cell ? cell->pIndex() : 0};
}

bool UiLocalPlayer::IsRefused(const engine::Ref<Ruraman>& ruraman) const {
    return std::find(mRefusedMoves.begin(), mRefusedMoves.end(), MoveOf(ruraman)) != mRefusedMoves.end();
}

void UiLocalPlayer::OnTimerEnds() {
    StopRuramanSelectionAnimation();
}

void UiLocalPlayer::SendAnalytics(AnalyticEventName name) const {
    mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent, name, mSocketId);
}

}  // namespace KestwoldGames::Rura
