#pragma once

#include "rura/flow/commands/TableSetupCommand.h"

namespace KestwoldGames::Rura {

/// Lays a new table out, holds its clock for the countdown and takes matchmaking away.
class CmdGameStartReceived : public TableSetupCommand {
public:
    void Execute() override;

private:
    void Start(GameData& table, const SM_GameStarted& start);
    void HoldClock(const GameData& table, SocketId socketId);
    void BeginCountdown(SocketId socketId);
    bool IsInGame(SocketId socketId) const;

    InjectParameter<SM_GameStarted> mGameStarted{this};
    InjectSignal<SigResetBoard> mSigResetBoard{this};
    InjectSignal<SigPlayGameStartAnim> mSigPlayGameStartAnim{this};
};

}  // namespace KestwoldGames::Rura
