/*
 * Shows what the server reports for one seat: turns, moves, time-outs and departures. A move goes
 * from OnMoveRuramanResponse through StartMove to the hop, and OnReachDestination shows the
 * landing when the token arrives. The seats of the table keep the move in moveRuraman until the
 * landing signal, on which each one takes its score and clears it. The moving seat asks for the
 * next packet after the landing, or at once when there is nothing to show. Init must come before
 * InitRuramen, which reads the stored details.
 */
#include "rura/table/UiPlayer.h"

#include <algorithm>
#include <set>

#include "foundation/QzDebug.h"
#include "rura/model/Constants.h"
#include "rura/screens/UiHomeBase.h"
#include "rura/table/Cell.h"
#include "rura/table/Ruraman.h"

namespace KestwoldGames::Rura {
namespace {

template <class... Values>
void Report(std::string_view format, const Values&... values) {
    QzDebug::LogError(Format(format, values...), QzDebug::Mask::Game);
}

/// Tokens by seat and id.
using TokenSet = std::set<std::pair<int, int>>;

/// Those of `standing` that the landing has sent from the cell.
TokenSet Captured(const RuramanList& standing, const Cell& cell) {
    TokenSet captured;
    for (const auto& ruraman : standing) {
        if (ruraman &&
            std::find(cell.pRuramen().begin(), cell.pRuramen().end(), ruraman) == cell.pRuramen().end()) {
            captured.emplace(static_cast<int>(ruraman->pPlayer()->MySeatNo()), ruraman->pId());
        }
    }
    return captured;
}

// As sets, the two sides compare equal whatever their order, and a token named twice counts once.
TokenSet Captured(const std::vector<RuramanBackToHome>& listed) {
    TokenSet captured;
    for (const RuramanBackToHome& token : listed) {
        captured.emplace(token.seatNo, token.ruraMenId);
    }
    return captured;
}

}  // namespace

void UiPlayer::Describe(engine::Type<UiPlayer>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_HomeBaseType", &UiPlayer::_HomeBaseType)
        .Field("_Homebase", &UiPlayer::_Homebase)
        .Field("_Ruramen", &UiPlayer::_Ruramen);
}

void UiPlayer::OnCreate() {
    BaseBehaviour::OnCreate();
    // The pointer names the base method, but the call is virtual: UiLocalPlayer gets its overrides
    // of this handler and the next one called without adding them itself.
    mSigPlayerMoveRuramanBroadcast->AddListener({this, &UiPlayer::OnMoveRuramanResponse});
    mSigPlayerTurnBroadcast->AddListener({this, &UiPlayer::OnPlayerTurnReceived});
    mSigPlayerLeftBroadcast->AddListener({this, &UiPlayer::OnPlayerLeft});
    mSigRuramanReachDestination->AddListener({this, &UiPlayer::OnRuramanReachDestination});
    mSigPlayerTimedOutBroadcast->AddListener({this, &UiPlayer::OnPlayerTimedOut});
    mSigPlayerKickedBroadcast->AddListener({this, &UiPlayer::OnPlayerKickedBroadcast});
}

void UiPlayer::OnDestroy() {
    BaseBehaviour::OnDestroy();
    mSigPlayerMoveRuramanBroadcast->RemoveListener({this, &UiPlayer::OnMoveRuramanResponse});
    mSigPlayerTurnBroadcast->RemoveListener({this, &UiPlayer::OnPlayerTurnReceived});
    mSigPlayerLeftBroadcast->RemoveListener({this, &UiPlayer::OnPlayerLeft});
    mSigRuramanReachDestination->RemoveListener({this, &UiPlayer::OnRuramanReachDestination});
    mSigPlayerTimedOutBroadcast->RemoveListener({this, &UiPlayer::OnPlayerTimedOut});
    mSigPlayerKickedBroadcast->RemoveListener({this, &UiPlayer::OnPlayerKickedBroadcast});
}

void UiPlayer::Init(SocketId socketId, HomeBaseType homeBaseType, const SeatNodeData& seatNodeData,
                    const engine::Ref<UiHomeBase>& uiHomeBase, std::shared_ptr<PlayerDetails> playerDetails) {
    mSocketId = socketId;
    _HomeBaseType = homeBaseType;
    mSeatNodeData = seatNodeData;
    _Homebase = uiHomeBase;
    mPlayerDetails = std::move(playerDetails);
    // A move kept from before would otherwise be scored against the new details at the next
    // landing signal.
    moveRuraman.reset();
}

void UiPlayer::InitRuramen(const engine::Callback<engine::Ref<Ruraman>>& onRuramanSelected) {
    const std::vector<RuramanData>& listed = mPlayerDetails->ruramen;
    if (listed.size() > _Ruramen.size()) {
        Report("Seat {0} has {1} tokens, not {2}", MySeatNo(), _Ruramen.size(), listed.size());
    }
    mActiveRuramen.clear();
    // Tokens and server entries are paired by index. With four tokens and two entries, the last
    // two tokens are put away; entries beyond the tokens are only reported.
    for (std::size_t index = 0; index < _Ruramen.size(); ++index) {
        const engine::Ref<Ruraman>& ruraman = _Ruramen[index];
        if (index >= listed.size()) {
            ruraman->PutAway();
            continue;
        }
        ruraman->Init(mSocketId, onRuramanSelected, this, listed[index]);
        // Added before its cell is checked: a token put away below for a bad cell stays in the
        // list, and a later move can still find it by id.
        mActiveRuramen.push_back(ruraman);
        if (const engine::Ref<Cell> cell = ruraman->pCell()) {
            cell->AddRuraman(ruraman);
            cell->SetRuramanPosition();
        } else {
            Report("Cell {0} is not on the path of {1}", listed[index].currentPosition, MySeatNo());
            ruraman->PutAway();
        }
    }
}

// A captured token on its walk back does not count.
bool UiPlayer::IsShowingMove() const {
    return std::any_of(mActiveRuramen.begin(), mActiveRuramen.end(),
                       [](const auto& ruraman) { return ruraman->IsHopping(); });
}

bool UiPlayer::IsMine(const SM_PlayerPacket& packet) const {
    return packet.socketId == mSocketId && packet.playerId == mPlayerDetails->id;
}

// Both ends are included, so equal numbers give one cell. A start off the path gives none; an end
// that is never met gives all cells up to the last, which StartMove detects by the last cell's
// number.
CellList UiPlayer::GetEligibleCellForPosition(int start, int end) const {
    CellList cells;
    for (engine::Ref<Cell> cell = mSeatNodeData.FindCell(start); cell; cell = GetNextCellFromPath(cell)) {
        cells.push_back(cell);
        if (cell->pIndex() == end) {
            break;
        }
    }
    return cells;
}

engine::Ref<Cell> UiPlayer::GetNextCellFromPath(const engine::Ref<Cell>& cell) const {
    const std::optional<int> position = mSeatNodeData.PositionOf(cell);
    return position ? mSeatNodeData.CellAt(*position + 1) : nullptr;
}

// lastCell is written only when there is a cell, so the caller passes it in empty to recognise a
// missing way.
std::vector<engine::Vec3> UiPlayer::GetPositions(int start, int end, engine::Ref<Cell>& lastCell) const {
    std::vector<engine::Vec3> positions;
    for (const auto& cell : GetEligibleCellForPosition(start, end)) {
        positions.push_back(cell->GetTransform()->WorldPosition());
        lastCell = cell;
    }
    return positions;
}

void UiPlayer::OnPlayerTurnReceived(const SM_PlayerTurn& playerTurn) {
    if (playerTurn.socketId != mSocketId) {
        return;
    }
    // Every seat of the table resets its panel; only the one whose turn it is starts a timer.
    _Homebase->ResetStates();
    _Homebase->PlayDiceOutAnim();
    const auto table = mGameDataModel->serverGameData.GetGameData(mSocketId);
    if (table && IsMine(playerTurn)) {
        mPlayerDetails->remainingExtraBonusInSec = playerTurn.extraTimeRemaining;
        _Homebase->OnTimerStart(static_cast<float>(table->turnTimerInSec),
                                static_cast<float>(playerTurn.timeRemaining), false);
    }
}

void UiPlayer::OnMoveRuramanResponse(const SM_MoveRuraman& move) {
    if (move.socketId != mSocketId) {
        return;
    }
    // Stored by each seat of the table, not just the mover's, because every seat takes its new
    // score from it at the landing. It is set before StartMove since showing the landing reads it.
    moveRuraman = move;
    if (IsMine(move) && !StartMove(move.moveData)) {
        mSigProcessNextPacket->Dispatch(mSocketId);
    }
}

bool UiPlayer::StartMove(const MoveData& move) {
    if (move.canSkipTurn || !move.ruramenPosition) {
        return false;
    }
    const RuramenPosition& way = *move.ruramenPosition;
    const auto found = std::find_if(mActiveRuramen.begin(), mActiveRuramen.end(),
                                    [&](const auto& ruraman) { return ruraman->pId() == way.id; });
    engine::Ref<Cell> destination;
    std::vector<engine::Vec3> positions = GetPositions(way.fromPosition, way.toPosition, destination);
    // A way that does not end where the server says runs on to the last cell of the path: it is not shown.
    if (found == mActiveRuramen.end() || !destination || destination->pIndex() != way.toPosition) {
        return false;
    }
    const engine::Ref<Ruraman> ruraman = *found;
    // A token captured a moment ago may still be walking; ending that first means the cell read
    // below is the one where it now belongs.
    if (ruraman->IsWalkingBack()) {
        ruraman->FinishFlight();
    }
    if (const engine::Ref<Cell> origin = ruraman->pCell()) {
        // The token leaves its cell before the hop, so the tokens that stay are placed without it.
        origin->RemoveRuraman(ruraman);
        origin->SetRuramanPosition();
    }
    ruraman->Move(std::move(positions), destination, {this, &UiPlayer::OnReachDestination});
    return true;
}

void UiPlayer::OnReachDestination(const engine::Ref<Ruraman>& ruraman) {
    // Whatever goes wrong in showing the landing, the table must go on.
    engine::Guarded([&] { ShowLanding(ruraman); });
    mSigProcessNextPacket->Dispatch(mSocketId);
}

void UiPlayer::ShowLanding(const engine::Ref<Ruraman>& ruraman) {
    if (moveRuraman && moveRuraman->isLastTurnForOtherPlayer) {
        mSigShowToast->Dispatch("players_will_play_their_last_turn", true, ToastLength::Long);
    }
    // Reaching home has a pop-up of its own, which the one for the extra move follows.
    if (moveRuraman && moveRuraman->moveData.diceValue == kDiceFaces && moveRuraman->isContinuePlayer &&
        ruraman->pPathPosition() != SeatNodeData::kHomePosition) {
        mSigShowToastOnDiceSix->Dispatch();
    }
    const engine::Ref<Cell> cell = ruraman->pCell();
    // A copy, since the landing changes the cell's own list. If tokens 1 and 2 stood here and only
    // 1 is left beside the newcomer, the difference is 2, which must match the server's list.
    const RuramanList standing = cell->pRuramen();
    cell->OnReachDestination(ruraman);
    if (moveRuraman && moveRuraman->ruramanBackToHome &&
        Captured(standing, *cell) != Captured(*moveRuraman->ruramanBackToHome)) {
        // The server's rules decide; the state shows the tokens where they are.
        Report("The landing of seat {0} on cell {1} captures other tokens than the server says", MySeatNo(),
               cell->pIndex());
        mSigCatchUp->Dispatch(mSocketId);
    }
    // Comes last, because this seat listens too and its handler empties moveRuraman, which the
    // checks above still read.
    mSigRuramanReachDestination->Dispatch();
}

void UiPlayer::OnRuramanReachDestination() {
    // Taken out at the first signal, so a second one without a new move changes no score.
    const std::optional<SM_MoveRuraman> move = std::exchange(moveRuraman, std::nullopt);
    if (!move) {
        return;
    }
    const auto score = move->playerScores.find(mPlayerDetails->id);
    if (score == move->playerScores.end()) {
        Report("The move has no score for player {0}", mPlayerDetails->id);
        return;
    }
    mPlayerDetails->totalScore = score->second.totalScore;
    _Homebase->SetScore(score->second.scoreChange, mPlayerDetails->totalScore);
}

void UiPlayer::OnPlayerTimedOut(const SM_PlayerTimedOut& playerTimedOut) {
    if (playerTimedOut.socketId != mSocketId) {
        return;
    }
    // The packet lists missed turns by player, so each seat of the table refreshes its own count,
    // also when another player timed out.
    const auto missed = playerTimedOut.playersMissedTurnData.find(mPlayerDetails->id);
    if (missed != playerTimedOut.playersMissedTurnData.end()) {
        mPlayerDetails->missedTurnCount = missed->second.missedTurnCount;
    } else {
        Report("The time-out has no missed turns for player {0}", mPlayerDetails->id);
    }
    if (IsMine(playerTimedOut)) {
        mPlayerDetails->remainingExtraBonusInSec = 0;
        if (pIsLocalPlayer()) {
            mSigTurnSkipped->Dispatch(mPlayerDetails->missedTurnCount, 0);
        }
    }
}

void UiPlayer::OnPlayerLeft(const SM_PlayerLeftGameTable& playerLeftGameTable) {
    if (IsMine(playerLeftGameTable)) {
        PlayerLeft();
    }
}

void UiPlayer::OnPlayerKickedBroadcast(const SM_PlayerKicked& playerKicked) {
    if (!IsMine(playerKicked)) {
        return;
    }
    if (const auto table = mGameDataModel->serverGameData.GetGameData(mSocketId)) {
        // A kicked player is given the table's full count of missed turns, whatever was counted
        // before.
        mPlayerDetails->missedTurnCount = table->maxMissedTurnCount;
    }
    mPlayerDetails->remainingExtraBonusInSec = 0;
    PlayerLeft();
}

void UiPlayer::PlayerLeft() {
    // The list is emptied before the tokens are told, so nothing called from the loop finds a
    // leaving token in it.
    for (const auto& ruraman : std::exchange(mActiveRuramen, {})) {
        ruraman->OnPlayerLeft();
    }
    _Ruramen.clear();
    engine::Destroy(Owner());
}

void UiOpponentPlayer::Init(SocketId socketId, HomeBaseType homeBaseType, const SeatNodeData& seatNodeData,
                            const engine::Ref<UiHomeBase>& uiHomeBase,
                            std::shared_ptr<PlayerDetails> playerDetails) {
    UiPlayer::Init(socketId, homeBaseType, seatNodeData, uiHomeBase, std::move(playerDetails));
    // An opponent's tokens are not chosen here, so they get no selection handler.
    InitRuramen(nullptr);
}

}  // namespace KestwoldGames::Rura
