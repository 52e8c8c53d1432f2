#pragma once

#include "rura/flow/commands/TableSetupCommand.h"

namespace KestwoldGames::Rura {

/// Rebuilds a table from the server's snapshot, then replays the current turn and its roll as if their
/// broadcasts had just come. While the server's start countdown runs it waits, behind the busy cursor.
class CmdFullGameReceived : public TableSetupCommand {
public:
    void Execute() override;

private:
    void Rebuild(GameData& table, const SM_FullGameState& state, bool isCountingDown);
    void Resume(SocketId socketId, const std::optional<CurrentTurnData>& turn);
    void ReplayTurn(const GameData& table, SocketId socketId, const CurrentTurnData& current);

    InjectParameter<SM_FullGameState> mFullGameState{this};
    InjectSignal<SigPlayerTurnBroadcast> mSigPlayerTurnBroadcast{this};
    InjectSignal<SigRollDiceBroadcast> mSigRollDiceBroadcast{this};
};

}  // namespace KestwoldGames::Rura
