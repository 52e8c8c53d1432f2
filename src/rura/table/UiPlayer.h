#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/BaseBehaviour.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "rura/table/SeatNodeData.h"
#include "ui/overlays/ToastSignals.h"

namespace KestwoldGames::Rura {

class UiHomeBase;

/// One player at the table: owns the seat's tokens, starts its turn timer and shows its moves. It holds the
/// table's message queue from a move broadcast until the token has landed. Its object is destroyed when the
/// player leaves or is kicked.
class UiPlayer : public BaseBehaviour {
public:
    static void Describe(engine::Type<UiPlayer>& type);

    /// Runs at every seat layout. The board has emptied its cells before.
    virtual void Init(SocketId socketId, HomeBaseType homeBaseType, const SeatNodeData& seatNodeData,
                      const engine::Ref<UiHomeBase>& uiHomeBase,
                      std::shared_ptr<PlayerDetails> playerDetails);

    virtual bool pIsLocalPlayer() const { return false; }
    SeatNo MySeatNo() const { return mSeatNodeData._SeatNo; }
    HomeBaseType pHomeBaseType() const { return _HomeBaseType; }
    const SeatNodeData& pSeatNodeData() const { return mSeatNodeData; }
    /// Never null.
    const std::shared_ptr<PlayerDetails>& pPlayerDetails() const { return mPlayerDetails; }
    /// The tokens in play, in the server's order.
    const RuramanList& pActiveRuramen() const { return mActiveRuramen; }
    bool IsShowingMove() const;

    /// The cells of the path from the one numbered `start` to the one numbered `end`, or to home when the
    /// path does not meet `end`. None when `start` is not on the path.
    CellList GetEligibleCellForPosition(int start, int end) const;
    /// The world positions of those cells.
    std::vector<engine::Vec3> GetPositions(int start, int end, engine::Ref<Cell>& lastCell) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

    virtual void OnMoveRuramanResponse(const SM_MoveRuraman& move);
    virtual void OnPlayerTurnReceived(const SM_PlayerTurn& playerTurn);

    /// Puts a token on the board for each one that the server lists, and the template's others away.
    void InitRuramen(const engine::Callback<engine::Ref<Ruraman>>& onRuramanSelected);
    /// Whether the message is of this table and names this seat's player.
    bool IsMine(const SM_PlayerPacket& packet) const;

    engine::Ref<UiHomeBase> _Homebase;
    SocketId mSocketId = 0;
    InjectModel<GameDataModel> mGameDataModel{this};
    InjectSignal<SigShowToast> mSigShowToast{this};

private:
    bool StartMove(const MoveData& move);
    engine::Ref<Cell> GetNextCellFromPath(const engine::Ref<Cell>& cell) const;
    void OnReachDestination(const engine::Ref<Ruraman>& ruraman);
    void ShowLanding(const engine::Ref<Ruraman>& ruraman);
    void OnRuramanReachDestination();
    void OnPlayerTimedOut(const SM_PlayerTimedOut& playerTimedOut);
    void OnPlayerLeft(const SM_PlayerLeftGameTable& playerLeftGameTable);
    void OnPlayerKickedBroadcast(const SM_PlayerKicked& playerKicked);
    void PlayerLeft();

    HomeBaseType _HomeBaseType = HomeBaseType::None;
    RuramanList _Ruramen;

    SeatNodeData mSeatNodeData;
    std::shared_ptr<PlayerDetails> mPlayerDetails = std::make_shared<PlayerDetails>();
    RuramanList mActiveRuramen;
    /// The move being shown at this table, whoever made it.
    std::optional<SM_MoveRuraman> moveRuraman;

    InjectSignal<SigPlayerMoveRuramanBroadcast> mSigPlayerMoveRuramanBroadcast{this};
    InjectSignal<SigPlayerTurnBroadcast> mSigPlayerTurnBroadcast{this};
    InjectSignal<SigPlayerLeftBroadcast> mSigPlayerLeftBroadcast{this};
    InjectSignal<SigPlayerTimedOutBroadcast> mSigPlayerTimedOutBroadcast{this};
    InjectSignal<SigPlayerKickedBroadcast> mSigPlayerKickedBroadcast{this};
    InjectSignal<SigShowToastOnDiceSix> mSigShowToastOnDiceSix{this};
    InjectSignal<SigProcessNextPacket> mSigProcessNextPacket{this};
    InjectSignal<SigRuramanReachDestination> mSigRuramanReachDestination{this};
    InjectSignal<SigTurnSkipped> mSigTurnSkipped{this};
    InjectSignal<SigCatchUp> mSigCatchUp{this};
};

class UiOpponentPlayer : public UiPlayer {
public:
    void Init(SocketId socketId, HomeBaseType homeBaseType, const SeatNodeData& seatNodeData,
              const engine::Ref<UiHomeBase>& uiHomeBase,
              std::shared_ptr<PlayerDetails> playerDetails) override;
};

}  // namespace KestwoldGames::Rura
