#pragma once

#include "app/TimerSignals.h"
#include "ioc/Command.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"

namespace KestwoldGames::Rura {

/// What the start of a game and a full state have in common. Both hold their table's message queue, and both
/// must release it even when the board is missing or the server's data cannot be laid out.
class TableSetupCommand : public Command {
protected:
    /// Makes the table the active one and copies the server's terms and players into it.
    void AdoptTerms(GameData& table, const SM_RuraPacketBase& packet, const TableTerms& terms);
    /// Reports the table as loaded and puts its players on the board, if it has one.
    void ShowTable(const GameData& table, SocketId socketId);
    /// Whether the players include the local player in a seat of the board. A table without one cannot be
    /// shown: it is left as it was, and the full state is asked for until one gives the player a seat.
    bool SeatsLocalPlayer(const TableTerms& terms, SocketId socketId);

    InjectSignal<SigProcessNextPacket> mSigProcessNextPacket{this};
    InjectSignal<SigHideMatchMakingScreen> mSigHideMatchMakingScreen{this};
    InjectSignal<SigTimerRegister> mSigTimerRegister{this};
    InjectModel<GameDataModel> mGameDataModel{this};

private:
    InjectSignal<SigSendAnalyticEvent> mSigSendAnalyticEvent{this};
    InjectSignal<SigCatchUp> mSigCatchUp{this};
};

}  // namespace KestwoldGames::Rura
