#pragma once

#include <array>
#include <vector>

#include "net/socket/SocketSignals.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/Constants.h"
#include "rura/model/GameDataModel.h"
#include "rura/table/SeatNodeData.h"
#include "ui/core/ScreenSignals.h"
#include "ui/core/UiBase.h"
#include "ui/overlays/ToastSignals.h"

namespace QuivaneGames::UI {
class UiAnim;
class UiDialogBox;
class UiTimer;
}  // namespace QuivaneGames::UI

namespace KestwoldGames::Rura {

class ColorDataSO;
class Dice;
class ToastMessagePopUp;
class UiHomeBase;
class UiHud;
class UiLocalPlayer;
class UiOpponentPlayer;
class UiPlayer;
class UiPlayerDetails;

/// Shares its numbers with `HomeBaseType`.
enum class CellColor { None = -1, Yellow, Green, Blue, Red, White, End };

/// The table of one match, cloned from its style's template "PfUiBoard". It lays the seats out around the
/// local player, runs the match clock and the table's buttons, and destroys itself when its table is reset.
class Board : public UiBase {
public:
    /// The colour of the shadow under a token, by the colour of its cell.
    struct ShadowColorData {
        static void Describe(engine::Type<ShadowColorData>& type);

        CellColor cellColor = CellColor::None;
        engine::Color color;
    };

    /// A quarter of the distance between neighbouring cells, in world units.
    static inline float CellSize = 0;
    /// The sorting order of a token in flight, above every cell's.
    static inline int MaxRuramanLayer = 0;

    static void Describe(engine::Type<Board>& type);

    void Init(SocketId id);
    /// Empties every cell; `SetPlayerDetails` then puts the tokens back.
    void ResetBoard();
    /// Makes the table show exactly these players and tokens, whatever it showed before.
    void SetPlayerDetails(const PlayerList& players);
    void StartGameTimer(float time);
    static void SetMaxRuramanLayer();

    /// Null when the template has no such seat.
    const SeatNodeData* GetSeatNodeData(int seatId) const;
    /// Empty for a seat in which nobody plays.
    engine::Ref<UiPlayer> GetSeatPlayer(int seatId) const;
    /// Whether a token is hopping; its landing releases the table's message queue.
    bool IsShowingMove() const;
    SocketId pSocketId() const { return mSocketId; }
    const engine::Ref<UiTimer>& pGameTimer() const { return _GameTimer; }
    const engine::Ref<Dice>& pDice() const { return _Dice; }
    const engine::Ref<UiHud>& pUiHud() const { return _UiHud; }

    void OnClickAutoDice();
    void OnClickUiSettingsMenu();
    void OnClickLeaveButton();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// Leaves out the screen's own `Show`: the board is visible because its template is active.
    void OnStart() override;

private:
    /// What stands in one seat. The player is gone once they have left; the panel and the card stay.
    struct Seat {
        engine::Ref<UiPlayer> player;
        engine::Ref<UiHomeBase> panel;
        engine::Ref<UiPlayerDetails> card;
    };

    /// Whether the table's match has ended, or the table is gone.
    bool IsMatchOver() const;
    void LeaveTable();
    void OnCloseSettingsMenu();
    void OnResetGame(SocketId socketId);
    void OnMatchEnd(const SM_MatchEnd& matchEnd);
    void OnGameEnd(const SM_GameEnd& gameEnd);
    void OnResult(const SM_Result& result);
    void OnPlayerKickedBroadcast(const SM_PlayerKicked& playerKicked);
    void OnMatchOver(SocketId socketId);
    void OnGameEnds();
    void CloseLeaveQuestion();
    void OnGameTimerTick(const engine::Ref<UiTimer>& timer, double timeRemaining);
    void OnGameTimerComplete(const engine::Ref<UiTimer>& timer);
    void ShowAutoDiceState();
    void SendAnalytics(AnalyticEventName name) const;

    // The seat layout, in BoardLayout.cpp.
    void TurnTowards(int localSeatNo);
    void MeasureCells() const;
    void SetLocalCellLayers(const SeatNodeData& localSeat) const;
    static void SetCellLayerNumber(const CellList& cells, int startingLayer);
    std::vector<engine::Ref<UiPlayerDetails>> GetUiPlayerDetailsForOpponentsAsPerLocalPlayer(
        int playerCount, int localSeatId) const;
    void LayOutSeat(int seatNo, HomeBaseType color, const engine::Ref<UiPlayerDetails>& card,
                    const PlayerList& players);
    void FillSeat(const SeatNodeData& node, HomeBaseType color,
                  const std::shared_ptr<PlayerDetails>& details);
    static void VacateSeat(Seat& seat);
    void ClearSeats();
    void SetShadowColor(const CellList& cells, HomeBaseType cellColor) const;
    void SetRemaingCellShadowColor(const SeatNodeData& emptySeat, HomeBaseType color) const;
    engine::Routine DoWait();

    engine::Ref<ColorDataSO> _ColorDataSO;
    std::vector<ShadowColorData> _ShadowColorData;
    /// Every cell. The first two are neighbours.
    CellList _Nodes;
    std::vector<SeatNodeData> _SeatNodeDatas;
    engine::Ref<UiHud> _UiHud;
    engine::Ref<UiTimer> _GameTimer;
    engine::Ref<UiItem> _AutoDiceStatus;
    engine::Ref<UiLocalPlayer> _LocalPlayerTemplate;
    engine::Ref<UiOpponentPlayer> _OpponentPlayerTemplate;
    engine::Ref<UiHomeBase> _HomeBaseTemplate;
    /// Has the entries "In" and "Out".
    engine::Ref<UiAnim> _SettingsButtonAnim;
    /// Has the entry "RotateClockWise".
    engine::Ref<UiAnim> _AutoDiceOuterArrow;
    /// The four seat cards: the local player's, then clockwise.
    std::vector<engine::Ref<UiPlayerDetails>> mUiPlayerDetails;
    engine::Ref<engine::Transform> _BoardImage;
    engine::Ref<engine::Transform> _BoardNodeParent;
    engine::Ref<engine::Transform> _PlayerParent;
    engine::Ref<Dice> _Dice;
    engine::Ref<ToastMessagePopUp> _ToastMessagePopUp;

    SocketId mSocketId = 0;
    engine::Ref<UiDialogBox> mLeaveDialogBox;
    /// 0 before the first layout.
    int mLocalSeatNo = 0;
    /// Seats 1 to 4.
    std::array<Seat, kSeatCount> mSeats;

    InjectSignal<SigShowToast> mSigShowToast{this};
    InjectSignal<SigShowSettings> mSigShowSettings{this};
    InjectSignal<SigSettingsHidden> mSigSettingsHidden{this};
    InjectSignal<SigResetGame> mSigResetGame{this};
    InjectSignal<SigMatchEndBroadcast> mSigMatchEndBroadcast{this};
    InjectSignal<SigGameEndBroadcast> mSigGameEndBroadcast{this};
    InjectSignal<SigResultResponse> mSigResultResponse{this};
    InjectSignal<SigPlayerKickedBroadcast> mSigPlayerKickedBroadcast{this};
    InjectSignal<SigSendSocketMessageV2> mSigSendSocketMesage{this};
    InjectSignal<SigSendAnalyticEvent> mSigSendAnalyticEvent{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
