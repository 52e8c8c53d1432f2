// The seat layout of Board: it turns the table so that the local player sits bottom left, and fills the
// seats.

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "foundation/Errors.h"
#include "foundation/QzDebug.h"
#include "rura/model/GameUtilities.h"
#include "rura/screens/UiHomeBase.h"
#include "rura/screens/UiPlayerDetails.h"
#include "rura/table/Board.h"
#include "rura/table/Cell.h"
#include "rura/table/ColorData.h"
#include "rura/table/UiLocalPlayer.h"

namespace KestwoldGames::Rura {
namespace {

// The gap leaves room for the tokens of one cell, which count up by one from the cell's layer.
// With 140 for one row and 150 for the next, ten tokens take 141 to 150 and still lie below the
// next row's first, at 151.
constexpr int kLayerStep = 10;
/// The local start cell's row: thirteen rows lie above it and one below.
constexpr int kStartCellRow = 14;
// The lowest row has layer 15 * 10 = 150 and its tokens start at 151, so nine of them in one cell
// stay below a token in flight.
constexpr int kFlightLayer = 160;
/// Cells whose heights differ by no more than this are in one row.
constexpr float kRowTolerance = 1;

engine::Vec3 QuarterTurns(int count) {
    return {0, 0, 90.0F * static_cast<float>(count)};
}

engine::Vec3 PositionOf(const engine::Ref<Cell>& cell) {
    return cell->GetTransform()->WorldPosition();
}

template <class T>
engine::Ref<T> CloneActive(const engine::Ref<T>& original, const engine::Ref<engine::Transform>& parent) {
    const engine::Ref<T> copy = engine::Clone(original, parent);
    // The copy is switched on by itself, so the original may stay inactive in the scene.
    copy->Owner()->SetActive(true);
    return copy;
}

}  // namespace

void Board::SetMaxRuramanLayer() {
    MaxRuramanLayer = kFlightLayer;
}

void Board::SetPlayerDetails(const PlayerList& players) {
    const auto local = std::find_if(players.begin(), players.end(), [this](const auto& player) {
        return mGameDataModel->IsLocalPlayer(player->id);
    });
    const SeatNodeData* localSeat = local == players.end() ? nullptr : GetSeatNodeData((*local)->seatNo);
    if (localSeat == nullptr) {
        // The seats are emptied before the throw, so a failed update does not leave the former
        // players on show.
        ClearSeats();
        throw InvalidDataError("The local player has no seat at the table");
    }
    // Turning comes first because it sets mLocalSeatNo and moves the cells, and the two steps
    // after it read the cells' world positions.
    TurnTowards((*local)->seatNo);
    MeasureCells();
    SetLocalCellLayers(*localSeat);
    SetMaxRuramanLayer();

    // Colours and cards go by seat, as at a full table, so the list may be in any order or leave out a
    // player who has gone. A size that no table has is passed on to be reported.
    const int count = static_cast<int>(players.size());
    // With three players listed, four seats are still laid out, and the one without a player is
    // vacated but keeps its colour. Counts such as 1 or 5 go on unchanged.
    const int seatCount = count >= 2 && count <= kSeatCount ? kSeatCount : count;
    const auto colors =
        mGameDataModel->GetHomeBaseTypeForOpponentsAsPerLocalPlayer(mSocketId, seatCount, mLocalSeatNo - 1);
    const auto cards = GetUiPlayerDetailsForOpponentsAsPerLocalPlayer(seatCount, mLocalSeatNo - 1);
    std::size_t opponent = 0;
    for (int seatNo = 1; seatNo <= kSeatCount; ++seatNo) {
        // The opponent index skips the local seat. With the local player in seat 2, seats 1, 3 and
        // 4 take entries 0, 1 and 2 of both colors and cards, so the two lists must have the same
        // order.
        if (seatNo == mLocalSeatNo) {
            LayOutSeat(seatNo, mGameDataModel->GetHomeBaseType(mSocketId), mUiPlayerDetails.at(0), {*local});
        } else if (opponent < colors.size()) {
            LayOutSeat(seatNo, colors[opponent], cards.at(opponent), players);
            ++opponent;
        } else {
            VacateSeat(mSeats.at(seatNo - 1));
        }
    }
    StartRoutine(DoWait());
}

void Board::TurnTowards(int localSeatNo) {
    // The choice of player template and the turn of a panel are made once, when they are cloned,
    // and depend on the local seat. A new local seat therefore needs new clones.
    if (localSeatNo != mLocalSeatNo) {
        ClearSeats();
    }
    mLocalSeatNo = localSeatNo;
    // The picture turns by the local player's colour, the cells by the seat number. For seat 3 the
    // cells turn by 180 degrees.
    _BoardImage->SetWorldRotation(QuarterTurns(static_cast<int>(mGameDataModel->GetHomeBaseType(mSocketId))));
    _BoardNodeParent->SetWorldRotation(QuarterTurns(localSeatNo - 1));
}

void Board::MeasureCells() const {
    const engine::Vec3 spacing = glm::abs(PositionOf(_Nodes.at(0)) - PositionOf(_Nodes.at(1)));
    // Both axes are tried because the neighbours may lie above or beside each other. A spacing of
    // (40, 0.01) gives 0.0025 here and then 10 from the x axis.
    CellSize = spacing.y / 4;
    QZ_LOG(Game, "Cell Size-->1--> {0}", CellSize);
    // After a quarter turn the two lie side by side, and rounding leaves their heights nearly equal.
    CellSize = std::max(CellSize, spacing.x / 4);
    QZ_LOG(Game, "Cell Size-->2--> {0}", CellSize);
}

void Board::SetLocalCellLayers(const SeatNodeData& localSeat) const {
    SetCellLayerNumber(localSeat._Paths, kStartCellRow);
    // The local path misses one track cell, where it turns into its home column.
    const engine::Ref<Cell> lastOnTrack = localSeat.CellAt(SeatNodeData::kLastTrackPosition);
    for (const auto& cell : _Nodes) {
        if (cell->pIndex() == lastOnTrack->pIndex() + 1) {
            // The missed cell takes the layer of the cell before it, which the numbering above has
            // just set.
            cell->SetRuramanLayer(lastOnTrack->pRuramanLayer());
        }
    }
}

void Board::SetCellLayerNumber(const CellList& cells, int startingLayer) {
    int layer = startingLayer;
    float previousY = PositionOf(cells.at(0)).y;
    for (const auto& cell : cells) {
        const float y = PositionOf(cell).y;
        // Lower rows get higher layers, so their tokens cover those of the row above. From layer
        // 14, heights of 0, 40, 40 and 0 give 140, 130, 130 and 140. A change of height counts as
        // one row however large it is, so cells that follow each other must be at most one row
        // apart.
        if (std::abs(previousY - y) > kRowTolerance) {
            layer += y > previousY ? -1 : 1;
        }
        previousY = y;
        cell->SetRuramanLayer(layer * kLayerStep);
    }
}

std::vector<engine::Ref<UiPlayerDetails>> Board::GetUiPlayerDetailsForOpponentsAsPerLocalPlayer(
    int playerCount, int localSeatId) const {
    std::vector<engine::Ref<UiPlayerDetails>> cards;
    // The corners are indices into the four cards. Their order decides which opponent gets which
    // card.
    for (const int corner : GameUtilities::GetOpponentCorners(playerCount, localSeatId)) {
        cards.push_back(mUiPlayerDetails.at(corner));
    }
    return cards;
}

void Board::LayOutSeat(int seatNo, HomeBaseType color, const engine::Ref<UiPlayerDetails>& card,
                       const PlayerList& players) {
    const SeatNodeData* node = GetSeatNodeData(seatNo);
    if (node == nullptr) {
        return;
    }
    Seat& seat = mSeats.at(seatNo - 1);
    const auto details = std::find_if(players.begin(), players.end(),
                                      [&](const auto& player) { return player->seatNo == seatNo; });
    if (details == players.end()) {
        VacateSeat(seat);
        // An empty seat's start cell is still shaded in the colour that the seat would have.
        SetRemaingCellShadowColor(*node, color);
        return;
    }
    if (seatNo != mLocalSeatNo) {
        const CellList homeStretch = node->CellsFrom(SeatNodeData::kLastTrackPosition);
        // The first cell of this stretch lies on the track and has its layer from
        // SetLocalCellLayers, so the numbering goes on from there. The division undoes the step:
        // 140 becomes 14 again.
        SetCellLayerNumber(homeStretch, homeStretch.at(0)->pRuramanLayer() / kLayerStep);
    }
    // FillSeat uses the card without checking it, so it is set first.
    seat.card = card;
    FillSeat(*node, color, *details);
}

void Board::FillSeat(const SeatNodeData& node, HomeBaseType color,
                     const std::shared_ptr<PlayerDetails>& details) {
    const ColorData* colorData = _ColorDataSO->GetColorData(color);
    // Checked before anything is cloned, so an unknown colour leaves no half-built seat.
    if (colorData == nullptr) {
        throw InvalidDataError(Format("The board has no colour {0}", color));
    }
    Seat& seat = mSeats.at(details->seatNo - 1);
    // Panel and player are cloned only when lacking. A repeated update reuses them, and a newcomer
    // takes over the panel of the player who left.
    if (!seat.panel) {
        seat.panel = CloneActive(_HomeBaseTemplate, node._HomeBaseParent);
        // The opposite of the turn given to the cells, -180 degrees for seat 3, so that the panel
        // stays upright.
        seat.panel->_Panel->SetLocalRotation(QuarterTurns(1 - mLocalSeatNo));
    }
    if (!seat.player) {
        using Template = engine::Ref<UiPlayer>;
        const bool isLocal = details->seatNo == mLocalSeatNo;
        seat.player = CloneActive(
            isLocal ? Template(_LocalPlayerTemplate) : Template(_OpponentPlayerTemplate), _PlayerParent);
        SetShadowColor({node.CellAt(0)}, color);
        SetShadowColor(node.CellsFrom(SeatNodeData::kLastTrackPosition + 1), color);
    }
    seat.player->Init(mSocketId, color, node, seat.panel, details);
    seat.panel->Init(mSocketId, seat.player, *colorData);
    seat.card->Init(mSocketId, seat.player);
}

void Board::VacateSeat(Seat& seat) {
    if (seat.player) {
        engine::DestroyNow(seat.player->Owner());
        // No check is needed here: a player is created only after the seat has its card and panel.
        seat.panel->OnGameEnd();
        seat.card->OnGameEnd();
    }
}

void Board::ClearSeats() {
    for (Seat& seat : mSeats) {
        if (seat.player) {
            engine::DestroyNow(seat.player->Owner());
        }
        if (seat.panel) {
            engine::DestroyNow(seat.panel->Owner());
            // The card belongs to the board and is used again, so it is hidden, whereas the cloned
            // player and panel are destroyed.
            seat.card->Hide();
        }
        seat = {};
    }
}

void Board::SetShadowColor(const CellList& cells, HomeBaseType cellColor) const {
    const auto found = std::find_if(_ShadowColorData.begin(), _ShadowColorData.end(), [&](const auto& data) {
        // The two enums are matched by number. If the colour has no entry, the cells keep the
        // shadow they have.
        return static_cast<int>(data.cellColor) == static_cast<int>(cellColor);
    });
    if (found == _ShadowColorData.end()) {
        return;
    }
    for (const auto& cell : cells) {
        cell->SetShadowColor(found->color);
    }
}

void Board::SetRemaingCellShadowColor(const SeatNodeData& emptySeat, HomeBaseType color) const {
    SetShadowColor({emptySeat.CellAt(0)}, color);
}

// A new board is fitted to the screen only at the end of its first frame; that moves and scales the cells.
engine::Routine Board::DoWait() {
    co_await engine::WaitSeconds(0.05F);
    // The tokens' offsets are multiples of CellSize, so it is measured again before they are
    // placed.
    MeasureCells();
    for (const auto& cell : _Nodes) {
        cell->SetRuramanPosition();
    }
}

}  // namespace KestwoldGames::Rura
