#include "rura/flow/commands/TableSetupCommand.h"

#include "engine/core/Log.h"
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
    table.localPlayerDetails = table.FindPlayer(mGameDataModel->pLocalPlayerId());
}

void TableSetupCommand::ShowTable(const GameData& table, SocketId socketId) {
    engine::Guarded([&] {
        mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent,
                                        AnalyticEventName::rura_game_table_loaded, socketId);
        if (table.board) {
            table.board->pUiHud()->SetValues();
            table.board->ResetBoard();
            table.board->SetPlayerDetails(table.players);
        }
    });
}

}  // namespace KestwoldGames::Rura
