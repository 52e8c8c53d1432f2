/*
 * Holds the steps that take a table from the server's terms to the screen. SeatsLocalPlayer reads
 * only the terms, so it belongs before AdoptTerms, which overwrites the table. ShowTable comes
 * last, because it hands the adopted players to the board.
 */
#include "rura/flow/commands/TableSetupCommand.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/QzDebug.h"
#include "rura/model/Constants.h"
#include "rura/screens/UiHud.h"
#include "rura/table/Board.h"

namespace KestwoldGames::Rura {

void TableSetupCommand::AdoptTerms(GameData& table, const SM_RuraPacketBase& packet,
                                   const TableTerms& terms) {
    mGameDataModel->serverGameData.SetActiveGameTableSocketId(packet.socketId);
    table.SetIds(packet.matchId, packet.gameId);
    table.turnTimerInSec = terms.turnTimerInSec;
    table.extraTimeBonusInSec = terms.extraTimeBonusInSec;
    table.maxMissedTurnCount = terms.maxMissedTurnCount;
    table.newVirtualPrizePool = terms.newVirtualPrizePool;
    table.newCashPrizePool = terms.newCashPrizePool;
    table.numberOfRuraman = terms.numberOfRuraman;
    table.matchTime = static_cast<float>(terms.matchTime);
    table.SetPlayers(terms.players);
    // Has to follow SetPlayers, which creates new player objects: a pointer found earlier would
    // refer to a record that is no longer in the list.
    table.localPlayerDetails = table.FindPlayer(mGameDataModel->pLocalPlayerId());
}

void TableSetupCommand::ShowTable(const GameData& table, SocketId socketId) {
    engine::Guarded([&] {
        // Sent before the board is looked at, so a table without one is reported too.
        mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent,
                                        AnalyticEventName::rura_game_table_loaded, socketId);
        if (table.board) {
            table.board->pUiHud()->SetValues();
            table.board->ResetBoard();
            table.board->SetPlayerDetails(table.players);
        }
    });
}

bool TableSetupCommand::SeatsLocalPlayer(const TableTerms& terms, SocketId socketId) {
    const auto local = std::ranges::find(terms.players, mGameDataModel->pLocalPlayerId(), &PlayerDetails::id);
    // Seats count from 1, so with four seats both 0 and 5 are refused, just like a player who is
    // not in the list.
    if (local != terms.players.end() && local->seatNo >= 1 && local->seatNo <= kSeatCount) {
        return true;
    }
    QzDebug::LogError(
        Format("The table of socket {0} has no seat for the local player: its state is asked for", socketId));
    mSigCatchUp->Dispatch(socketId);
    return false;
}

}  // namespace KestwoldGames::Rura
