/*
 * Joins message handling, socket management and commands through shared signals and one
 * `GameDataModel`. Senders dispatch a signal without knowing who reacts: a listener that injects
 * it, a command attached in `SetFlow`, or both. A server message, for instance, leaves the message
 * processor as a signal such as `SigFullGameState`, and the commands attached to that signal take
 * it from there. Each lifecycle step also calls its `BindingManager` counterpart, first while
 * setting up and last while being destroyed.
 */
#include "rura/flow/RuraGameBindings.h"

#include "diagnostics/tools/CmdMailLogs.h"
#include "rura/flow/commands/CmdFullGameReceived.h"
#include "rura/flow/commands/CmdGameStartReceived.h"
#include "rura/flow/commands/CmdHandlePacketError.h"
#include "rura/flow/commands/CmdOnFlutterMessage.h"
#include "rura/flow/commands/CmdSendAnalyticsEvent.h"
#include "rura/flow/commands/CmdUploadDeviceLogsRura.h"
#include "rura/flow/commands/InterruptionCommands.h"
#include "rura/flow/commands/TableCommands.h"

namespace KestwoldGames::Rura {

void RuraGameBindings::SetBindings() {
    BindingManager::SetBindings();
    BindModel<GameDataModel>();

    BindSignal<SigLoadGameAssets>();
    BindSignal<SigTurnSkipped>();
    BindSignal<SigValidRuramen>();
    BindSignal<SigPlayRuramanSFX>();
    BindSignal<SigPlayRuramanKillPratical>();
    BindSignal<SigRuramenHomeReach>();
    BindSignal<SigRuramenOnKill>();
    // No command is attached to this one; the message processor injects it, and a socket whose
    // message is still being shown stays blocked until it arrives.
    BindSignal<SigProcessNextPacket>();
    BindSignal<SigShowPrizeBreakup>();
    BindSignal<SigReqFullGameState>();
    BindSignal<SigCatchUp>();
    BindSignal<SigShowMatchmakingScreen>();
    BindSignal<SigPlayerLeft>();
    BindSignal<SigResetBoard>();
    BindSignal<SigShowPrimaryToastMessage>();
    BindSignal<SigSendAnalyticEvent>();
    BindSignal<SigSetPlayerAvatar>();
    BindSignal<SigRegisterResponse>();
    BindSignal<SigSetupGameSocket>();
    BindSignal<SigMoveResponse>();
    BindSignal<SigRollDiceResponse>();
    BindSignal<SigMatchMakingLeaveResponse>();
    BindSignal<SigGameReadyResponse>();
    BindSignal<SigResultResponse>();
    BindSignal<SigOnPlayerJoinedBroadcast>();
    BindSignal<SigRollDiceBroadcast>();
    BindSignal<SigMatchEndBroadcast>();
    BindSignal<SigGameEndBroadcast>();
    BindSignal<SigMatchAbandonBroadcast>();
    BindSignal<SigGetNewMatchBroadcast>();
    BindSignal<SigFullGameState>();
    BindSignal<SigPlayerMoveRuramanBroadcast>();
    BindSignal<SigShowNoNetwork>();
    BindSignal<SigGameStartBroadcast>();
    BindSignal<SigPlayerTimedOutBroadcast>();
    BindSignal<SigPlayerTurnBroadcast>();
    BindSignal<SigPlayerLeftBroadcast>();
    BindSignal<SigMatchFoundBroadcast>();
    BindSignal<SigPlayerKickedBroadcast>();
    BindSignal<SigBackToLobby>();
    // Not the trigger for `CmdResetGame`, which is attached to `SigBackToLobby`. The socket
    // manager listens to this signal directly: it forgets the given socket, disconnects, and then
    // rejoins the other tables that can still be reconnected.
    BindSignal<SigResetGame>();
    BindSignal<SigDiceAnimCompleted>();
    BindSignal<SigHideMatchMakingScreen>();
    BindSignal<SigPlayGameStartAnim>();
    BindSignal<SigShowToastOnDiceSix>();
    BindSignal<SigRuramanReachDestination>();
    BindSignal<SigStartMessageSimulation>();
}

void RuraGameBindings::OnBindingsComplete() {
    BindingManager::OnBindingsComplete();
    AddRoot();
}

void RuraGameBindings::SetFlow() {
    BindingManager::SetFlow();
    On<SigSendAnalyticEvent>().Do<CmdSendAnalyticsEvent>();
    On<SigSendMailLog>().Do<CmdMailLogs>();
    On<SigOnSocketMessageErrorReceived>().Do<CmdHandlePacketError>();
    On<SigReqFullGameState>().Do<CmdRegFullGameState>();
    On<SigUploadDeviceLogs>().Do<CmdUploadDeviceLogsRura>();
    On<SigOnFlutterMessage>().Do<CmdOnFlutterMessage>();
    On<SigLoadGameAssets>().Do<CmdLoadGameAssets>();
    On<SigShowNoNetwork>().Do<CmdShowNoNetwork>();
    On<SigPlayerKickedBroadcast>().Do<CmdPlayerKicked>();
    On<SigMatchAbandonBroadcast>().Do<CmdMatchAbandon>();
    On<SigGetNewMatchBroadcast>().Do<CmdGetNewMatchBroadcast>();
    // A rejoined table may get a full state without a start, so both signals list
    // `CmdLoadGameAssets` ahead of their own command.
    On<SigFullGameState>().Do<CmdLoadGameAssets>().Do<CmdFullGameReceived>();
    On<SigGameStartBroadcast>().Do<CmdLoadGameAssets>().Do<CmdGameStartReceived>();
    // The socket manager dispatches this with the socket id of a search that lost its line,
    // provided that socket is still live. Keep the reset listed before the return to the lobby.
    On<SigBackToLobby>().Do<CmdResetGame>().Do<CmdBackToLobby>();
    On<SigSetPlayerAvatar>().Do<CmdSetPlayerAvatar>();
}

void RuraGameBindings::OnDestroy() {
    // `SetBindings` above does not bind these two signals itself; their commands are detached
    // before the base class's own `OnDestroy` runs.
    On<SigUploadDeviceLogs>().Undo<CmdUploadDeviceLogsRura>();
    On<SigSendMailLog>().Undo<CmdMailLogs>();
    BindingManager::OnDestroy();
}

}  // namespace KestwoldGames::Rura
