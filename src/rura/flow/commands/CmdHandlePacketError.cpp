/*
 * Sorts server errors by code into three outcomes: catch up with the server's state, go back to
 * the lobby, or, for a code not listed, cut the socket and show a dialog. Execute releases the
 * socket's next packet after each of them. The last failed socket and its dialog are kept from one
 * error to the next, so that a run of such errors on one table shows a single dialog.
 */
#include "rura/flow/commands/CmdHandlePacketError.h"

#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/time/DateTimeExtensions.h"
#include "rura/flow/OkayDialog.h"
#include "rura/flow/TableCursor.h"
#include "rura/table/Board.h"
#include "rura/table/Dice.h"
#include "ui/localization/Localization.h"

namespace KestwoldGames::Rura {

void CmdHandlePacketError::Execute() {
    const SocketId socketId = packet->socketId;
    // A packet that carries no error is sorted by a default one, so Handle needs no case for it.
    const PacketError error = packet->error.value_or(PacketError());
    QZ_LOG(Networking, Concat(DateTimeExtensions::DebugTimeStamp(), " CmdHandlePacketError: errorCode: ",
                              error.code, "Msg : ", ExtensionMethods::ToJson(*packet)));
    Handle(socketId, error);
    mSigProcessNextPacket->Dispatch(socketId);
    Command::Execute();
}

void CmdHandlePacketError::Handle(SocketId socketId, const PacketError& error) {
    const std::string& code = error.code;
    if (ErrorType::IsInvalidMove(code)) {
        QzDebug::LogException("Last Move is not valid, user may hakced the game. msg: " + error.msg);
        ToastAndResync(socketId, "move_validation_error");
    } else if (code == ErrorType::InvalidPlayerTurn) {
        ToastAndResync(socketId, "invalid_player_turn_error");
    } else if (code == ErrorType::DiceIsAlreadyRolled) {
        QzDebug::LogException("Last Rolled Dice is not valid, user may hakced the game. msg: " + error.msg);
        // The roll was refused, so its animation must not run on while the state is fetched.
        StopDice(socketId);
        ToastAndResync(socketId, "roll_dice_validation_error");
    } else if (code == ErrorType::InvalidMatchState || code == ErrorType::GameStateFailure) {
        // Not at once: a match that has not started answers the request with this again.
        mSigCatchUp->Dispatch(socketId);
    } else if (code == ErrorType::MatchNotFound) {
        mSigBackToLobby->Dispatch(socketId);
    } else if (code == ErrorType::StateNotFound) {
        QzDebug::LogException("E010 : Geo location not send.");
        mSigBackToLobby->Dispatch(socketId);
    } else {
        ShowServerError(socketId);
    }
}

void CmdHandlePacketError::ToastAndResync(SocketId socketId, const std::string& key) {
    // A refused request for the state is about no move or roll of the player's, and comes again with each
    // request while it lasts.
    const bool isAboutState = packet->type == CommandType::RES_FULL_GAME_STATE;
    // A table other than the active one is caught up without a toast, which the player would take
    // to be about the table on the screen.
    if (!isAboutState && socketId == mGameDataModel->serverGameData.ActiveGameTableSocketId()) {
        mSigShowToast->Dispatch(key, true, ToastLength::Medium);
    }
    mSigCatchUp->Dispatch(socketId);
}

void CmdHandlePacketError::StopDice(SocketId socketId) {
    const auto table = mGameDataModel->serverGameData.GetGameData(socketId);
    if (table && table->board) {
        table->board->pDice()->StopDiceAnimation();
    }
}

void CmdHandlePacketError::ShowServerError(SocketId socketId) {
    // Done even when the dialog is already up: the socket is given up each time, and with it the
    // wait that the cursor shows.
    mSigDisconnectSocketV2->Dispatch(socketId);
    TableCursor::Show(false);
    // Stores this socket and compares the one before. For errors on sockets 1, 1 and 2, the first
    // opens a dialog, the second returns while that dialog exists, and the third opens another.
    if (std::exchange(mFailedSocketId, socketId) == socketId && mDialogBox) {
        return;
    }
    mDialogBox =
        UiDialogBox::Show(Localization::Get("server_error"), DialogBoxHeaderType::ERROR, DialogBoxType::OKAY);
    // The id is captured by value, so Okay leaves the table that this dialog was shown for, even
    // if another has failed since.
    WhenOkay(mDialogBox, {this, [this, socketId] { mSigBackToLobby->Dispatch(socketId); }});
}

}  // namespace KestwoldGames::Rura
