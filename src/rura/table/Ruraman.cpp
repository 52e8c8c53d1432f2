/*
 * Drives one token: its hops to a cell, its walk back to the start after a capture, and its taps.
 * Both flights run as routines that point mCell at the new cell when they start and leave the
 * effects of arriving to the end, so the two differ in between. A flight can be cut short in two
 * ways: FinishFlight makes the token arrive at once, while StopEverything drops the arrival. A tap
 * goes to the cell, which passes it to the local token that came first.
 */
#include "rura/table/Ruraman.h"

#include "content/ResourceManager.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "foundation/QzDebug.h"
#include "rura/screens/UiScoreBox.h"
#include "rura/table/Board.h"
#include "rura/table/Cell.h"
#include "rura/table/UiPlayer.h"
#include "ui/anim/UiAnim.h"

namespace KestwoldGames::Rura {
namespace {

/// A captured token goes back this many times as fast as it came: in practice a cell a frame.
constexpr float kWalkBackSpeed = 50;
constexpr float kShadowHeight = 37;

}  // namespace

void Ruraman::Describe(engine::Type<Ruraman>& type) {
    type.Extends<UiItem>()
        .Field("_Id", &Ruraman::_Id)
        .Field("_UiScoreBox", &Ruraman::_UiScoreBox)
        .Field("_Canvas", &Ruraman::_Canvas)
        .Field("_ShadowImage", &Ruraman::_ShadowImage)
        .Field("_Figure", &Ruraman::_Figure)
        .Field("_StackSpread", &Ruraman::_StackSpread)
        .Field("_SelectionMarks", &Ruraman::_SelectionMarks)
        .Method("OnTapped", &Ruraman::OnTapped)
        .Method("OnClickRuraman", &Ruraman::OnClickRuraman);
}

void Ruraman::Init(SocketId socketId, Handler onRuramanSelected, const engine::Ref<UiPlayer>& owner,
                   const RuramanData& ruramanData) {
    Owner()->SetActive(true);
    // A token can be initialised again, so an earlier flight must end before its cell and player
    // are replaced; otherwise it would arrive for the new ones.
    StopEverything();
    mSocketId = socketId;
    _UiScoreBox->Init(socketId);
    _Id = ruramanData.id;
    mOnRuramanSelected = std::move(onRuramanSelected);
    mPlayer = owner;
    mCell = owner->pSeatNodeData().FindCell(ruramanData.currentPosition);
    mIsLocalPlayerRuraman = mGameDataModel->IsLocalPlayer(owner->pPlayerDetails()->id);
    ResourceManager::Load(mGameDataModel->pStartData(socketId).styleName + "/Style1",
                          {this, &Ruraman::OnLoadAssetBundle}, ResourceType::Object);
}

void Ruraman::PutAway() {
    StopEverything();
    mCell = nullptr;
    Owner()->SetActive(false);
}

std::optional<int> Ruraman::pPathPosition() const {
    return mPlayer->pSeatNodeData().PositionOf(mCell);
}

// The positions must not be empty: the first is the middle of the cell the token leaves, the rest
// are the cells to hop to. From this call on, pPathPosition gives the destination, not the cell
// under the token.
void Ruraman::Move(std::vector<engine::Vec3> positions, const engine::Ref<Cell>& destinationCell,
                   Handler onReachedDestination) {
    Owner()->SetActive(true);
    LiftOff();
    _ShadowImage->SetVisibility(false);
    mCell = destinationCell;
    mOnReachDestination = std::move(onReachedDestination);
    mHop = StartRoutine(HopRoutine(std::move(positions)));
}

void Ruraman::OnKill() {
    const SeatNodeData& seat = mPlayer->pSeatNodeData();
    std::vector<engine::Vec3> positions;
    // This is read before mCell changes, since pPathPosition works from it. From position 3 the
    // walk takes cells 3, 2, 1 and 0; a token without a position goes straight to 0.
    for (int position = pPathPosition().value_or(0); position >= 0; --position) {
        positions.push_back(seat.CellAt(position)->GetTransform()->WorldPosition());
    }
    // The next turn does not wait for the walk, and its rules and move request must see the start cell.
    mCell = seat.CellAt(0);
    LiftOff();
    mWalkBack = StartRoutine(KillRoutine(std::move(positions)));
    mSigRuramenOnKill->Dispatch();
    if (mIsLocalPlayerRuraman) {
        SendAnalytics(AnalyticEventName::rura_token_lost);
    }
}

// Brings the effects of arriving at once, without gliding the rest of the way. The second check
// comes after the landing callback, so it also covers a walk back begun there.
void Ruraman::FinishFlight() {
    if (IsHopping()) {
        Land();
    }
    if (IsWalkingBack()) {
        JoinStartCell();
    }
}

void Ruraman::OnPlayerLeft() {
    // A token walking back is not yet in its cell's list, so it must arrive before it can be taken
    // off.
    FinishFlight();
    if (mCell) {
        mCell->RemoveRuraman(this);
        mCell->SetRuramanPosition();
        mSigPlayerLeft->Dispatch(mCell->pRectTransform(), mPlayer->pHomeBaseType());
    }
    engine::Destroy(Owner());
}

void Ruraman::PlaySelectionAnim() {
    SetSelectable(true);
    _UiAnim->Play("PositionUpAndDown");
}

void Ruraman::StopSelectionAnim() {
    SetSelectable(false);
    _UiAnim->Stop();
    _UiAnim->GetTransform()->SetLocalPosition({0, 0, 0});
}

void Ruraman::OnTapped() {
    if (!IsHopping() && !IsWalkingBack()) {
        mCell->ClickLocalRuraman();
    }
}

void Ruraman::OnClickRuraman() {
    if (canSelectRuraman) {
        OnSelectRuraman();
    } else if (mIsLocalPlayerRuraman && !_UiScoreBox->Owner()->IsActive()) {
        _UiScoreBox->GetTransform()->SetAnchoredPosition({0, 0.75F * _Image->GetTransform()->Size().y});
        _UiScoreBox->SetDetails(pPathPosition().value_or(0));
    }
}

void Ruraman::OnSelectRuraman() {
    mOnRuramanSelected(this);
    SendAnalytics(AnalyticEventName::rura_token_move);
}

void Ruraman::SetCanvasLayerAndImageSize(int sortingOrder, engine::Vec2 size, engine::Vec2 clickableArea) {
    // Another player's token gets a clickable area of zero; its image is sized separately and
    // still shows.
    GetTransform()->SetSize(mIsLocalPlayerRuraman ? clickableArea : engine::Vec2(0));
    _Image->GetTransform()->SetSize(size);
    _Canvas->SetSortingOrder(sortingOrder);
}

void Ruraman::SetShadowColor(engine::Color shadowColor) {
    // The shadow is measured from the image, which must have its size first: at 100 by 120 the
    // shadow is 116 by 37 and lies 57.6 below the middle.
    const engine::Vec2 size = _Image->GetTransform()->Size();
    _ShadowImage->SetVisibility(true);
    _ShadowImage->GetTransform()->SetSize({size.x * 1.16F, kShadowHeight});
    _ShadowImage->GetTransform()->SetLocalPosition({0, size.y * -0.48F, 0});
    _ShadowImage->_Image->SetColor(shadowColor);
}

void Ruraman::SetPlaceInStack(engine::Vec2 offset) {
    if (_Figure) {
        _Figure->SetAnchoredPosition(offset * _StackSpread);
    }
}

void Ruraman::OnLoadAssetBundle(ResourceEvent ressourceEvent, const std::string& inPath,
                                const ResourceObject& asset, const std::any& /*inUserData*/) {
    if (ressourceEvent == ResourceEvent::COMPLETE) {
        SetSprite(asset.As<engine::SpriteAtlas>()->GetSprite(engine::EnumName(mPlayer->pHomeBaseType())),
                  true);
    } else if (ressourceEvent == ResourceEvent::ERROR) {
        QzDebug::LogError(inPath, QzDebug::Mask::Game);
    }
}

void Ruraman::SetSelectable(bool isSelectable) {
    canSelectRuraman = isSelectable;
    for (const auto& mark : _SelectionMarks) {
        mark->SetActive(isSelectable);
    }
}

void Ruraman::StopEverything() {
    // Stopping the routines here runs no landing callback and joins no cell, unlike FinishFlight.
    mHop.Stop();
    mWalkBack.Stop();
    StopSelectionAnim();
    _UiAnim->GetTransform()->SetLocalScale({1, 1, 1});
}

void Ruraman::LiftOff() {
    SetPlaceInStack({0, 0});
    SetCanvasLayerAndImageSize(Board::MaxRuramanLayer, Constants::SingleRuramanImageSize,
                               Constants::SingleRuramanImageSize);
}

engine::Routine Ruraman::HopRoutine(std::vector<engine::Vec3> positions) {
    // The first step only takes the token from its place in the stack to the middle of its cell.
    co_await Glide(positions.at(0), mGameDataModel->ruramanMoveTime);
    // Starting at 1 leaves the step to the middle without a bounce or a sound; four positions give
    // three of each.
    for (std::size_t index = 1; index < positions.size(); ++index) {
        _UiAnim->Play("ScaleUpAndDown");
        co_await Glide(positions[index], mGameDataModel->ruramanMoveTime);
        mSigPlayRuramanSound->Dispatch(RuramanSFXType::Move);
    }
    Land();
}

engine::Routine Ruraman::KillRoutine(std::vector<engine::Vec3> positions) {
    for (const engine::Vec3 position : positions) {
        co_await Glide(position, mGameDataModel->ruramanMoveTime / kWalkBackSpeed);
    }
    JoinStartCell();
}

engine::Routine Ruraman::Glide(engine::Vec3 target, float seconds) {
    // Each frame covers a share of the distance still left, not of the whole: with 0.2 s and
    // frames of 0.05 s, the shares 0.25, 0.5 and 0.75 leave 75, 37.5 and about 9 percent of the
    // way. A time shorter than a frame still gets one pass.
    for (float elapsed = 0; elapsed <= seconds;) {
        elapsed += engine::Time::Delta();
        GetTransform()->SetWorldPosition(
            engine::Lerp(GetTransform()->WorldPosition(), target, elapsed / seconds));
        co_await engine::NextFrame();
    }
}

void Ruraman::Land() {
    // The handle is emptied before the callback runs, so a flight that the callback starts is not
    // stopped along with the old one.
    std::exchange(mHop, nullptr).Stop();
    _UiAnim->GetTransform()->SetLocalScale({1, 1, 1});
    mOnReachDestination(this);
}

void Ruraman::JoinStartCell() {
    std::exchange(mWalkBack, nullptr).Stop();
    // OnKill has already pointed mCell at the start cell; only now does the token join that cell's
    // list and stack.
    mCell->AddRuraman(this);
    mCell->SetRuramanPosition();
}

void Ruraman::SendAnalytics(AnalyticEventName name) const {
    mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent, name, mSocketId);
}

}  // namespace KestwoldGames::Rura
