/*
 * Lays the table out at once and leaves the rest to two independent timers: one lets the held
 * clock run after the countdown, the other hides matchmaking and plays the start animation. Each
 * timer checks the table's state again when it fires, as the match may have ended by then. The
 * socket's next packet is released without waiting for either.
 */
#include "rura/flow/commands/CmdGameStartReceived.h"

#include "engine/core/Log.h"
#include "rura/table/Board.h"
#include "ui/widgets/UiTimer.h"

namespace KestwoldGames::Rura {
namespace {

/// Seconds for which matchmaking goes on showing that a match was found.
constexpr float kMatchFoundTime = 3;

}  // namespace

void CmdGameStartReceived::Execute() {
    const SocketId socketId = mGameStarted->socketId;
    if (const auto table = mGameDataModel->serverGameData.GetGameData(socketId);
        table && SeatsLocalPlayer(mGameStarted->initData, socketId)) {
        engine::Guarded([&] { Start(*table, *mGameStarted); });
        mSigTimerRegister->Dispatch({this, [this, socketId](float) { BeginCountdown(socketId); }},
                                    kMatchFoundTime);
    }
    mSigProcessNextPacket->Dispatch(socketId);
    Command::Execute();
}

void CmdGameStartReceived::Start(GameData& table, const SM_GameStarted& start) {
    AdoptTerms(table, start, start.initData);
    table.gameType = start.gameType;
    // A countdown of 5 and a match of 600 make 605, as the countdown runs before the match time
    // does.
    table.remainingMatchTime = mGameDataModel->countDownTime + table.matchTime;
    for (const auto& player : table.players) {
        player->remainingExtraBonusInSec = table.extraTimeBonusInSec;
    }
    mSigResetBoard->Dispatch();
    ShowTable(table, start.socketId);
    if (table.board) {
        HoldClock(table, start.socketId);
    }
}

void CmdGameStartReceived::HoldClock(const GameData& table, SocketId socketId) {
    const engine::Ref<UiTimer> clock = table.board->pGameTimer();
    // The clock is started and then paused at once, so that it stands at the match time until the
    // countdown is over.
    table.board->StartGameTimer(table.matchTime);
    clock->SetTime();
    clock->PauseTimer(true);
    const auto resume = [this, clock, socketId](float) {
        // The clock may have gone with its board, and that of a match no longer in play must stay
        // paused.
        if (clock && IsInGame(socketId)) {
            clock->PauseTimer(false);
        }
    };
    mSigTimerRegister->Dispatch({this, resume}, mGameDataModel->countDownTime);
}

void CmdGameStartReceived::BeginCountdown(SocketId socketId) {
    // When this table is gone, the matchmaking on the screen is already that of the next.
    const GameState state = mGameDataModel->serverGameData.GetGameState(socketId);
    if (state != GameState::None && state != GameState::GetNewMatch) {
        mSigHideMatchMakingScreen->Dispatch();
    }
    if (IsInGame(socketId)) {
        mSigPlayGameStartAnim->Dispatch();
    }
}

bool CmdGameStartReceived::IsInGame(SocketId socketId) const {
    return mGameDataModel->serverGameData.GetGameState(socketId) == GameState::InGame;
}

}  // namespace KestwoldGames::Rura
