#pragma once

#include <string>
#include <vector>

#include "ioc/Signal.h"
#include "rura/protocol/ServerMessages.h"

namespace QuivaneGames::UI {
class UiItem;
}
namespace engine {
class Transform;
}

namespace KestwoldGames::Rura {

class Ruraman;
using RuramanList = std::vector<engine::Ref<Ruraman>>;

// The server's messages, as MessageProcessor hands them on. Each payload carries its table's socket id.

class SigRegisterResponse : public Signal<SM_Register> {};
class SigGameReadyResponse : public Signal<SM_GameReady> {};
class SigMoveResponse : public Signal<SM_Move> {};
class SigFullGameState : public Signal<SocketId, SM_FullGameState> {};
class SigMatchMakingLeaveResponse : public Signal<SM_MatchMakingLeave> {};
class SigRollDiceResponse : public Signal<SM_RollDice> {};
class SigResultResponse : public Signal<SM_Result> {};
class SigGameStartBroadcast : public Signal<SocketId, SM_GameStarted> {};
class SigOnPlayerJoinedBroadcast : public Signal<SM_PlayerJoinedMatch> {};
/// Not dispatched for a skip.
class SigPlayerMoveRuramanBroadcast : public Signal<SM_MoveRuraman> {};
class SigPlayerKickedBroadcast : public Signal<SM_PlayerKicked> {};
class SigPlayerTimedOutBroadcast : public Signal<SM_PlayerTimedOut> {};
/// This and the dice broadcast are also made up after a full state.
class SigPlayerTurnBroadcast : public Signal<SM_PlayerTurn> {};
class SigRollDiceBroadcast : public Signal<SM_RollDiceBroadcast> {};
class SigGameEndBroadcast : public Signal<SM_GameEnd> {};
class SigPlayerLeftBroadcast : public Signal<SM_PlayerLeftGameTable> {};
class SigMatchFoundBroadcast : public Signal<SM_MatchFound> {};
class SigMatchEndBroadcast : public Signal<SM_MatchEnd> {};
class SigMatchAbandonBroadcast : public Signal<SM_MatchAbandon> {};
class SigGetNewMatchBroadcast : public Signal<SM_GetNewMatch> {};

// The life of a table.

/// Opens the socket of a new table: for the current start data, or for those of the table that it replaces
/// at the server's request (its socket id; 0 for none).
class SigSetupGameSocket : public Signal<SocketId> {};
/// The table's current message has been shown; its queue may hand out the next.
class SigProcessNextPacket : public Signal<SocketId> {};
/// Drops the table's queued messages and asks the server for its full state.
class SigReqFullGameState : public Signal<SocketId> {};
/// The table's screen may no longer match the server's: asks for the full state, at most once in a while, and
/// again until a readable one has come.
class SigCatchUp : public Signal<SocketId> {};
class SigLoadGameAssets : public Signal<SocketId> {};
/// Takes the table off the screen and out of the model.
class SigResetGame : public Signal<SocketId> {};
/// Resets the table and, unless another is in play, hands the player back to the host.
class SigBackToLobby : public Signal<SocketId> {};
class SigSendAnalyticEvent : public Signal<AnalyticEventType, AnalyticEventName, SocketId> {};
class SigStartMessageSimulation : public Signal<> {};

// Screens.

class SigShowMatchmakingScreen : public Signal<> {};
class SigHideMatchMakingScreen : public Signal<> {};
class SigPlayGameStartAnim : public Signal<> {};
class SigResetBoard : public Signal<> {};
/// Whether the dialog has an Okay button; what to call once the network is back.
class SigShowNoNetwork : public Signal<bool, engine::Callback<>> {};
/// Avatar id; the widget that shows it; hears whether the picture was loaded.
class SigSetPlayerAvatar : public Signal<int, engine::Ref<UiItem>, engine::Callback<bool>> {};
/// Text key; seconds shown; seconds before it shows; what to call when it closes.
class SigShowPrimaryToastMessage : public Signal<std::string, float, float, engine::Callback<>> {};
/// The prizes; the number of players.
class SigShowPrizeBreakup : public Signal<SocketId, PrizeStructureData, int> {};
/// Turns missed; seconds of extra time left.
class SigTurnSkipped : public Signal<int, float> {};

// The board.

/// The local dice shows this value.
class SigDiceAnimCompleted : public Signal<int> {};
/// Tokens; hears, within the dispatch, which of them may move.
class SigValidRuramen : public Signal<RuramanList, engine::Callback<RuramanList>> {};
class SigRuramanReachDestination : public Signal<> {};
class SigRuramenHomeReach : public Signal<> {};
class SigRuramenOnKill : public Signal<> {};
class SigShowToastOnDiceSix : public Signal<> {};
class SigPlayRuramanSFX : public Signal<RuramanSFXType> {};
/// The cell of a capture.
class SigPlayRuramanKillPratical : public Signal<engine::Ref<engine::Transform>> {};
/// The cell from which a departed player's token vanishes; its colour.
class SigPlayerLeft : public Signal<engine::Ref<engine::Transform>, HomeBaseType> {};

}  // namespace KestwoldGames::Rura
