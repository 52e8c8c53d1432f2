/*
 * Keeps the tokens that stand on a cell, arranges them so that they can be told apart, and reacts
 * when one lands. A landing enters through OnReachDestination, whose base form adds the token and
 * then places the whole stack anew. A normal cell first sends captured tokens away, while the
 * special and home cells add their effects afterwards. Offsets are multiples of Board::CellSize,
 * so the board must have measured its cells before tokens are placed.
 */
#include "rura/table/Cell.h"

#include <numeric>

#include <algorithm>

#include "engine/canvas/ParticleEffect.h"
#include "rura/table/Board.h"
#include "rura/table/Ruraman.h"
#include "rura/table/UiPlayer.h"

namespace KestwoldGames::Rura {
namespace {

using engine::Vec2;

/// How the tokens of one cell stand, in world units from its centre.
struct Stack {
    std::vector<Vec2> offsets;
    Vec2 imageSize;
    /// Small tokens are given more to tap than they show.
    float tapScale = 1.5F;
};

Stack RowOf(std::size_t count, float b) {
    Stack row{{}, Constants::MoreThanFourRuramanImageSize, 1};
    for (std::size_t index = 0; index < count; ++index) {
        // The row starts at -b and its last token stands one step short of b + 3. With seven
        // tokens and b = 10 the step is 23 / 7, about 3.3, so they stand from -10 to about 9.7.
        row.offsets.emplace_back(-b + static_cast<float>(index) * (2 * b + 3) / static_cast<float>(count), 0);
    }
    return row;
}

/// `b` is a quarter of a cell.
Stack StackOf(std::size_t count, float b) {
    const float side = 0.75F * b;
    const float top = 1.75F * b;
    const float half = 0.5F * b;
    switch (count) {
        case 1:
            return {{{0, 1.5F * b}}, Constants::SingleRuramanImageSize, 1};
        case 2:
            return {{{-side, 1.5F * b}, {side, -0.35F * b}}, Constants::TwoRuramanImageSize};
        case 3:
            return {{{0, 1.35F * b}, {-b, 10}, {b, 10}}, Constants::ThreeRuramanImageSize};
        case 4:
            return {{{0, 1.5F * b}, {-b, 10}, {b, 10}, {0, -0.35F * b}}, Constants::FourRuramanImageSize};
        case 5:
            return {{{-side, top}, {side, top}, {0, half}, {-side, -half}, {side, -half}},
                    Constants::FiveRuramanImageSize};
        case 6:
            return {{{-side, top}, {side, top}, {-side, half}, {side, half}, {-side, -half}, {side, -half}},
                    Constants::SixRuramanImageSize};
        default:
            return RowOf(count, b);
    }
}

SeatNo SeatOf(const engine::Ref<Ruraman>& ruraman) {
    return ruraman->pPlayer()->MySeatNo();
}

}  // namespace

void Cell::Describe(engine::Type<Cell>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_RuramanShadowColor", &Cell::_RuramanShadowColor)
        .Field("_Index", &Cell::_Index);
}

void Cell::RemoveRuraman(const engine::Ref<Ruraman>& ruraman) {
    std::erase(mRuramen, ruraman);
}

void Cell::SetRuramanPosition() {
    // An empty cell has to stop here, as the mean below divides by the number of tokens.
    if (mRuramen.empty()) {
        return;
    }
    const Vec2 centre = GetTransform()->WorldPosition();
    const Stack stack = StackOf(mRuramen.size(), Board::CellSize);
    const bool isCrowded = mRuramen.size() > 2;
    // The mean of the offsets, from which crowded tokens are told their place. For five tokens it
    // lies at 0.6 b, so the upper two get 1.15 b and the lower two -1.1 b. One or two tokens are
    // given zero.
    const Vec2 middle = std::accumulate(stack.offsets.begin(), stack.offsets.end(), Vec2(0)) /
                        static_cast<float>(stack.offsets.size());
    for (std::size_t index = 0; index < mRuramen.size(); ++index) {
        mRuramen[index]->GetTransform()->SetWorldPosition({centre + stack.offsets[index], 0});
        mRuramen[index]->SetPlaceInStack(isCrowded ? stack.offsets[index] - middle : Vec2(0));
    }
    SetRuramanSize(stack.imageSize, stack.imageSize * stack.tapScale);
}

void Cell::SetRuramanSize(Vec2 size, Vec2 clickableArea) {
    int sortingOrder = mRuramanLayer;
    for (const auto& ruraman : mRuramen) {
        // With a cell layer of 140 the tokens get 141, 142 and so on, so those later in the list
        // lie on top.
        ruraman->SetCanvasLayerAndImageSize(++sortingOrder, size, clickableArea);
        ruraman->SetShadowColor(_RuramanShadowColor);
    }
}

void Cell::OnReachDestination(const engine::Ref<Ruraman>& ruraman) {
    // Added first, because the number of tokens decides the arrangement.
    AddRuraman(ruraman);
    SetRuramanPosition();
}

void Cell::ClickLocalRuraman() {
    const auto local = std::find_if(mRuramen.begin(), mRuramen.end(),
                                    [](const auto& ruraman) { return ruraman->pPlayer()->pIsLocalPlayer(); });
    if (local != mRuramen.end()) {
        (*local)->OnClickRuraman();
    }
}

void NormalCell::OnReachDestination(const engine::Ref<Ruraman>& ruraman) {
    // Captures are settled before the newcomer is added, so HasBlock judges only the tokens that
    // stood here before, and the stack is arranged without the captured ones.
    KillOtherRuraman(ruraman);
    Cell::OnReachDestination(ruraman);
}

bool NormalCell::HasBlock() const {
    const RuramanList& standing = pRuramen();
    return std::any_of(standing.begin(), standing.end(), [&](const auto& ruraman) {
        const auto sharesSeat = [&](const auto& other) { return SeatOf(other) == SeatOf(ruraman); };
        // Each token counts itself, so 2 means that another token of its seat stands here.
        return std::count_if(standing.begin(), standing.end(), sharesSeat) >= 2;
    });
}

void NormalCell::KillOtherRuraman(const engine::Ref<Ruraman>& ruraman) {
    // A copy, because RemoveRuraman changes the cell's own list during the loop below.
    RuramanList captured = pRuramen();
    std::erase_if(captured, [&](const auto& other) { return SeatOf(other) == SeatOf(ruraman); });
    // Two standing tokens of one seat, whichever seat it is, prevent any capture, and the newcomer
    // simply joins them.
    if (captured.empty() || HasBlock()) {
        return;
    }
    for (const auto& other : captured) {
        RemoveRuraman(other);
        other->OnKill();
    }
    // Sent once for a landing, however many tokens were captured.
    mSigPlayRuramanSFX->Dispatch(RuramanSFXType::OpponentCapture);
    mSigPlayRuramanKillPratical->Dispatch(pRectTransform());
}

void SpecialCell::OnReachDestination(const engine::Ref<Ruraman>& ruraman) {
    Cell::OnReachDestination(ruraman);
    mSigPlayRuramanSFX->Dispatch(RuramanSFXType::SafeBox);
}

void HomeCell::Describe(engine::Type<HomeCell>& type) {
    type.Extends<Cell>().Field("uiParitical", &HomeCell::uiParitical);
}

void HomeCell::OnReachDestination(const engine::Ref<Ruraman>& ruraman) {
    Cell::OnReachDestination(ruraman);
    mSigPlayRuramanSFX->Dispatch(RuramanSFXType::ReachedHome);
    uiParitical->Play();
    // Sent last, when the token already stands in the cell.
    mSigRuramenHomeReach->Dispatch();
}

}  // namespace KestwoldGames::Rura
