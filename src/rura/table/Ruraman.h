#pragma once

#include <vector>

#include "content/ResourceTypes.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "ui/core/UiItem.h"

namespace engine {
class Canvas;
}

namespace KestwoldGames::Rura {

class Cell;
class UiPlayer;
class UiScoreBox;

/// A token. It hops along its seat's path, walks back when captured and bobs while it may be chosen.
/// Its animation player has the entries "PositionUpAndDown" and "ScaleUpAndDown"; bind its click to
/// `OnTapped`.
class Ruraman : public UiItem {
public:
    using Handler = engine::Callback<engine::Ref<Ruraman>>;

    static void Describe(engine::Type<Ruraman>& type);

    /// Ends whatever the token was doing. The owner then adds it to `pCell`.
    void Init(SocketId socketId, Handler onRuramanSelected, const engine::Ref<UiPlayer>& owner,
              const RuramanData& ruramanData);
    /// Takes the token out of play: the server does not list it.
    void PutAway();

    int pId() const { return _Id; }
    /// The table it plays at.
    SocketId pSocketId() const { return mSocketId; }
    /// The cell it stands on or is heading for; empty when the server named one that is not on its path.
    const engine::Ref<Cell>& pCell() const { return mCell; }
    void SetCell(const engine::Ref<Cell>& cell) { mCell = cell; }
    const engine::Ref<UiPlayer>& pPlayer() const { return mPlayer; }
    void SetPlayer(const engine::Ref<UiPlayer>& player) { mPlayer = player; }
    /// Where `pCell` lies on the owner's path.
    std::optional<int> pPathPosition() const;
    bool IsHopping() const { return mHop.IsRunning(); }
    bool IsWalkingBack() const { return mWalkBack.IsRunning(); }
    bool CanBeSelected() const { return canSelectRuraman; }

    /// Hops over the world `positions`, the first of which is the cell it leaves.
    void Move(std::vector<engine::Vec3> positions, const engine::Ref<Cell>& destinationCell,
              Handler onReachedDestination);
    /// Starts the walk back to the start cell.
    void OnKill();
    /// Brings a hop or a walk back to its end at once.
    void FinishFlight();
    /// Vanishes for good, with an effect.
    void OnPlayerLeft();

    void PlaySelectionAnim();
    void StopSelectionAnim();
    /// A token stands taller than its cell; a tap on any part of it counts as one on that cell.
    void OnTapped();
    /// Selects a token that is on offer; any other local token shows how far it has come.
    void OnClickRuraman();
    void OnSelectRuraman();

    /// Only a local token gets the tap area, so that taps on the others reach the cell below.
    void SetCanvasLayerAndImageSize(int sortingOrder, engine::Vec2 size, engine::Vec2 clickableArea);
    void SetShadowColor(engine::Color shadowColor);
    /// Tells the token how far from the middle of a crowded stack it stands. It is drawn a little further
    /// out, so that the tokens of a stack can be counted.
    void SetPlaceInStack(engine::Vec2 offset);

private:
    void OnLoadAssetBundle(ResourceEvent ressourceEvent, const std::string& inPath,
                           const ResourceObject& asset, const std::any& inUserData);
    void SetSelectable(bool isSelectable);
    void StopEverything();
    void LiftOff();
    engine::Routine HopRoutine(std::vector<engine::Vec3> positions);
    engine::Routine KillRoutine(std::vector<engine::Vec3> positions);
    engine::Routine Glide(engine::Vec3 target, float seconds);
    void Land();
    void JoinStartCell();
    void SendAnalytics(AnalyticEventName name) const;

    int _Id = 0;
    engine::Ref<UiScoreBox> _UiScoreBox;
    engine::Ref<engine::Canvas> _Canvas;
    engine::Ref<UiItem> _ShadowImage;
    /// Optional: the parent of picture and shadow, and the share of its offset that a stack adds to it.
    engine::Ref<engine::Transform> _Figure;
    float _StackSpread = 0;
    /// Shown while the token may be chosen.
    std::vector<engine::Ref<engine::SceneObject>> _SelectionMarks;

    SocketId mSocketId = 0;
    engine::Ref<UiPlayer> mPlayer;
    engine::Ref<Cell> mCell;
    bool mIsLocalPlayerRuraman = false;
    bool canSelectRuraman = false;
    Handler mOnReachDestination;
    Handler mOnRuramanSelected;
    engine::RoutineHandle mHop;
    engine::RoutineHandle mWalkBack;

    InjectSignal<SigPlayerLeft> mSigPlayerLeft{this};
    InjectSignal<SigSendAnalyticEvent> mSigSendAnalyticEvent{this};
    InjectSignal<SigPlayRuramanSFX> mSigPlayRuramanSound{this};
    InjectSignal<SigRuramenOnKill> mSigRuramenOnKill{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
