#pragma once

#include "app/Vibration.h"
#include "content/audio/AudioVars.h"
#include "net/socket/SocketSignals.h"
#include "rura/table/UiPlayer.h"

namespace KestwoldGames::Rura {

/// The local seat. Once the dice shows its value it skips, moves the only token that can go, or lets the
/// player choose, and sends the move.
class UiLocalPlayer : public UiPlayer {
public:
    static void Describe(engine::Type<UiLocalPlayer>& type);

    void Init(SocketId socketId, HomeBaseType homeBaseType, const SeatNodeData& seatNodeData,
              const engine::Ref<UiHomeBase>& uiHomeBase,
              std::shared_ptr<PlayerDetails> playerDetails) override;
    bool pIsLocalPlayer() const override { return true; }

    /// The number of the cell that the current roll takes the token to; -1 when that is beyond home.
    int GetLandingCellIndex(const engine::Ref<Ruraman>& ruraman) const;
    static void PlayRuramanSelectionAnimation(const RuramanList& ruramen);
    void StopRuramanSelectionAnimation();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnMoveRuramanResponse(const SM_MoveRuraman& move) override;
    void OnPlayerTurnReceived(const SM_PlayerTurn& playerTurn) override;

private:
    void OnDiceAnimCompleted(int value);
    void OnMovableRuramen(const RuramanList& ruramen);
    /// After a refusal for this roll: the tokens not refused, else the skip, else the reason why the turn
    /// runs out.
    void OfferWhatIsLeft(const RuramanList& ruramen);
    void OnRuramanSelected(const engine::Ref<Ruraman>& ruraman);
    /// No token means a skip.
    void MoveSelectedRuraman(const engine::Ref<Ruraman>& selectedRuraman);
    void OnTimerEnds();
    void SendAnalytics(AnalyticEventName name) const;
    void OnPacketError(const SM_PacketBase& packet);
    void OnMoveAccepted(const SM_Move& reply);
    void OnTimedOut(const SM_PlayerTimedOut& timedOut);
    /// Whether the server has refused that move (none: the skip) for the current roll.
    bool IsRefused(const engine::Ref<Ruraman>& ruraman) const;

    AudioVars _Turn;

    int mDiceValue = -1;
    /// A token may still be chosen for `mDiceValue`.
    bool mCanSelectPuck = false;

    /// A move request: its roll, its token and the cell that it leaves; both 0 for a skip. A token that a
    /// full state has put elsewhere makes another move, which the server may well accept.
    struct SentMove {
        int diceValue = 0;
        int tokenId = 0;
        int fromCell = 0;
        bool operator==(const SentMove&) const = default;
    };
    /// For the current roll.
    SentMove MoveOf(const engine::Ref<Ruraman>& ruraman) const;
    std::optional<SentMove> mLastMove;
    /// The moves that the server has refused in this turn as not valid. The full state that follows a refusal
    /// replays the same roll, and the same move sent again would be refused again, in a loop.
    std::vector<SentMove> mRefusedMoves;

    InjectSignal<SigDiceAnimCompleted> mSigDiceAnimCompleted{this};
    InjectSignal<SigSendSocketMessageV2> mSigSendSocketMesage{this};
    InjectSignal<SigValidRuramen> mSigValidRuramen{this};
    InjectSignal<SigVibrate> mSigVibrate{this};
    InjectSignal<SigSendAnalyticEvent> mSigSendAnalyticEvent{this};
    InjectSignal<SigOnSocketMessageErrorReceived> mSigOnSocketMessageErrorReceived{this};
    InjectSignal<SigMoveResponse> mSigMoveResponse{this};
    InjectSignal<SigPlayerTimedOutBroadcast> mSigTimedOut{this};
};

}  // namespace KestwoldGames::Rura
