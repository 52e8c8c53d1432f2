/*
 * Brings a table back in two steps: Rebuild lays it out at once, and Resume, on a timer that runs
 * for what is left of the start countdown, starts the clock and replays the turn. The socket's
 * next packet is released only after the second step, so that no later message meets a half
 * restored table. When the local player has no seat in the snapshot, the second step is left out
 * and the packet is released directly.
 */
#include "rura/flow/commands/CmdFullGameReceived.h"

#include <algorithm>

#include "content/ResourceManager.h"
#include "foundation/QzDebug.h"
#include "rura/flow/TableCursor.h"
#include "rura/table/Board.h"
#include "rura/table/Dice.h"
#include "ui/widgets/UiTimer.h"

namespace KestwoldGames::Rura {
namespace {

/// No countdown is longer; a time that says so is wrong, and must not freeze the table.
constexpr float kLongestCountdown = 20;

/// Seconds that the server's start countdown still runs; 0 once it is over.
float CountdownLeft(const SM_FullGameState& state) {
    // With a matchTime of 600, 605 seconds remaining give a countdown of 5, 650 give 50 cut to 20,
    // and 600 or fewer give 0.
    const float delta = state.remainingMatchTimeInSec - static_cast<float>(state.matchTime);
    return state.matchTime > 0 && delta > 0 ? std::min(delta, kLongestCountdown) : 0;
}

// Fills the fields that both replayed broadcasts share; the caller adds the turn's times or the
// dice value.
template <class Broadcast>
Broadcast BroadcastAbout(PlayerId playerId, const GameData& table, SocketId socketId) {
    Broadcast broadcast;
    broadcast.socketId = socketId;
    broadcast.matchId = table.matchId;
    broadcast.playerId = playerId;
    return broadcast;
}

}  // namespace

void CmdFullGameReceived::Execute() {
    const SocketId socketId = mFullGameState->socketId;
    // No timer is set on this path, so the packet queue and the busy cursor must be released here.
    if (!SeatsLocalPlayer(*mFullGameState, socketId)) {
        mSigProcessNextPacket->Dispatch(socketId);
        TableCursor::Show(false);
        Command::Execute();
        return;
    }
    const float wait = CountdownLeft(*mFullGameState);
    if (const auto table = mGameDataModel->serverGameData.GetGameData(socketId)) {
        engine::Guarded([&] { Rebuild(*table, *mFullGameState, wait > 0); });
    }
    // Keeps its own copies of the socket id and the turn, because it can run up to 20 seconds
    // after Execute has returned.
    const auto resume = [this, socketId, turn = mFullGameState->currentTurnData](float) {
        engine::Guarded([&] { Resume(socketId, turn); });
        mSigProcessNextPacket->Dispatch(socketId);
        ResourceManager::DestroyLoadingScreen();
        TableCursor::Show(false);
    };
    mSigTimerRegister->Dispatch({this, resume}, wait);
    Command::Execute();
}

void CmdFullGameReceived::Rebuild(GameData& table, const SM_FullGameState& state, bool isCountingDown) {
    mSigHideMatchMakingScreen->Dispatch();
    AdoptTerms(table, state, state);
    table.gameState = GameState::InGame;
    table.gameType = state.gameType;
    table.remainingMatchTime = state.remainingMatchTimeInSec;
    // During a countdown matchTime is left alone, and Resume starts the clock from it. Otherwise
    // it takes the remaining time, so that the clock goes on from where the match stands.
    if (isCountingDown) {
        TableCursor::Show(true);
    } else {
        table.matchTime = state.remainingMatchTimeInSec;
    }
    AnalyticData& analytics = mGameDataModel->gameAnalyticsData.AddAnalyticGameData(state.socketId);
    if (table.localPlayerDetails) {
        const auto& tokens = table.localPlayerDetails->ruramen;
        analytics.tokensReachedAtHome = static_cast<int>(
            std::count_if(tokens.begin(), tokens.end(), std::mem_fn(&RuramanData::completedPath)));
    }
    ShowTable(table, state.socketId);
    if (table.board) {
        // The clock stands still until Resume starts it, which may be a whole countdown later.
        table.board->pGameTimer()->StopTimer();
    }
}

void CmdFullGameReceived::Resume(SocketId socketId, const std::optional<CurrentTurnData>& turn) {
    // Looked up again instead of being captured, since the table or its board may have gone while
    // the timer ran.
    const auto table = mGameDataModel->serverGameData.GetGameData(socketId);
    if (!table || !table->board) {
        return;
    }
    table->board->StartGameTimer(table->matchTime);
    if (turn) {
        ReplayTurn(*table, socketId, *turn);
    }
}

void CmdFullGameReceived::ReplayTurn(const GameData& table, SocketId socketId,
                                     const CurrentTurnData& current) {
    const auto player = table.FindPlayer(current.currentPlayerId);
    if (!player) {
        QzDebug::LogError(
            Format("It is the turn of player {0}, who is not at the table", current.currentPlayerId));
        return;
    }
    // The server counts the extra time in; a player who has missed a turn has none left.
    const int timeLeft = std::max(current.timeRemainingInSec, 0);
    auto turn = BroadcastAbout<SM_PlayerTurn>(player->id, table, socketId);
    // With 12 seconds left and a bonus of 5, the turn gets 7 and the extra time 5; with 3 left,
    // the turn gets 0 and the extra time 3. After a missed turn all 12 belong to the turn. The
    // clamp needs an upper bound of at least 0, which the max above ensures.
    turn.extraTimeRemaining =
        player->missedTurnCount == 0 ? std::clamp(table.extraTimeBonusInSec, 0, timeLeft) : 0;
    turn.timeRemaining = timeLeft - turn.extraTimeRemaining;
    player->remainingExtraBonusInSec = turn.extraTimeRemaining;
    mSigPlayerTurnBroadcast->Dispatch(turn);

    // The turn has armed the dice if it is the local player's; an opponent's pending roll must not arm it.
    if (!current.diceRollRequired) {
        table.board->pDice()->SetIsDiceRoll(true);
        auto roll = BroadcastAbout<SM_RollDiceBroadcast>(player->id, table, socketId);
        roll.diceValue = current.diceValue;
        mSigRollDiceBroadcast->Dispatch(roll);
    }
}

}  // namespace KestwoldGames::Rura
