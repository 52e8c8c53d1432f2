#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rura/protocol/ClientMessages.h"
#include "rura/protocol/ResultData.h"

// The payloads of the game server's messages: each is read from the envelope's "data" and then stamped with
// the socket it came on. A member that the server leaves out keeps its default.

namespace KestwoldGames::Rura {

struct SM_RuraPacketBase : SM_PacketBase {
    explicit SM_RuraPacketBase(int messageType = 0) { type = messageType; }

    std::int64_t matchId = 0;
    std::int64_t gameId = 0;

    void DescribeJson(JsonRecord& json) override;
};

/// A payload about one player.
struct SM_PlayerPacket : SM_RuraPacketBase {
    using SM_RuraPacketBase::SM_RuraPacketBase;

    PlayerId playerId = 0;

    void DescribeJson(JsonRecord& json) override;
};

/// A payload with the leader board.
struct SM_ResultPacket : SM_RuraPacketBase {
    using SM_RuraPacketBase::SM_RuraPacketBase;

    ResultData result;

    void DescribeJson(JsonRecord& json) override;
};

struct SM_Register : SM_RuraPacketBase {
    SM_Register() : SM_RuraPacketBase(CommandType::RES_REGISTER) {}

    std::string connectionId;

    void DescribeJson(JsonRecord& json) override;
};

struct SM_GameReady : SM_RuraPacketBase {
    SM_GameReady() : SM_RuraPacketBase(CommandType::RES_GAME_READY) {}

    bool canStart = false;

    void DescribeJson(JsonRecord& json) override;
};

struct SM_MatchMakingLeave : SM_RuraPacketBase {
    SM_MatchMakingLeave() : SM_RuraPacketBase(CommandType::RES_MATCHMAKING_LEAVE) {}

    bool canQuit = false;

    void DescribeJson(JsonRecord& json) override;
};

struct SM_Move : SM_RuraPacketBase {};

/// Only confirms the request; the value comes in `SM_RollDiceBroadcast`.
struct SM_RollDice : SM_RuraPacketBase {};

struct SM_PlayerJoinedMatch : SM_RuraPacketBase {
    SM_PlayerJoinedMatch() : SM_RuraPacketBase(CommandType::BROADCAST_PLAYER_JOIN) {}

    std::vector<PlayerDetails> players;

    void DescribeJson(JsonRecord& json) override;
};

struct SM_MatchFound : SM_RuraPacketBase {
    SM_MatchFound() : SM_RuraPacketBase(CommandType::BROADCAST_MATCH_FOUND) {}

    double newVirtualPrizePool = 0;
    double newCashPrizePool = 0;
    std::vector<PlayerDetails> players;

    void DescribeJson(JsonRecord& json) override;
};

/// What the start of a game and a full state both say about the table. They name two members differently.
struct TableTerms {
    int turnTimerInSec = 0;
    int extraTimeBonusInSec = 0;
    int maxMissedTurnCount = 0;
    double newVirtualPrizePool = 0;
    double newCashPrizePool = 0;
    int numberOfRuraman = 0;
    std::int64_t matchTime = 0;
    std::vector<PlayerDetails> players;

protected:
    void DescribeTerms(JsonRecord& json, std::string_view turnTimeName, std::string_view playersName);
};

struct GameInitData : TableTerms {
    void DescribeJson(JsonRecord& json);
};

struct SM_GameStarted : SM_RuraPacketBase {
    SM_GameStarted() : SM_RuraPacketBase(CommandType::BROADCAST_GAME_START) {}

    GameType gameType = GameType::None;
    GameInitData initData;

    void DescribeJson(JsonRecord& json) override;
};

struct CurrentTurnData {
    PlayerId currentPlayerId = 0;
    int currentPlayerSeat = 0;
    bool diceRollRequired = false;
    std::int16_t diceValue = 0;
    /// The turn's own time and the player's extra time together.
    int timeRemainingInSec = 0;

    void DescribeJson(JsonRecord& json);
};

struct SM_FullGameState : SM_RuraPacketBase, TableTerms {
    SM_FullGameState() : SM_RuraPacketBase(CommandType::RES_FULL_GAME_STATE) {}

    GameType gameType = GameType::None;
    /// More than `matchTime` while the start countdown runs.
    float remainingMatchTimeInSec = 0;
    int tableStatus = 0;
    std::optional<CurrentTurnData> currentTurnData;

    void DescribeJson(JsonRecord& json) override;
};

struct SM_PlayerTurn : SM_PlayerPacket {
    SM_PlayerTurn() : SM_PlayerPacket(CommandType::BROADCAST_PLAYER_TURN) {}

    int timeRemaining = 0;
    int extraTimeRemaining = 0;
    int simulationDuration = 0;

    void DescribeJson(JsonRecord& json) override;
};

struct SM_RollDiceBroadcast : SM_PlayerPacket {
    SM_RollDiceBroadcast() : SM_PlayerPacket(CommandType::BROADCAST_DICE_ROLLED) {}

    std::int16_t diceValue = 0;

    void DescribeJson(JsonRecord& json) override;
};

struct ScoreData {
    int totalScore = 0;
    int scoreChange = 0;
    int playerSeat = 0;
    bool isGameEnded = false;
    bool isManualGameQuit = false;

    void DescribeJson(JsonRecord& json);
};

/// A captured token.
struct RuramanBackToHome {
    int ruraMenId = 0;
    int seatNo = 0;
    int updatedPosition = 0;

    void DescribeJson(JsonRecord& json);
};

struct SM_MoveRuraman : SM_PlayerPacket {
    SM_MoveRuraman() : SM_PlayerPacket(CommandType::BROADCAST_PLAYER_MOVE) {}

    MoveData moveData;
    std::map<PlayerId, ScoreData> playerScores;
    bool isContinuePlayer = false;
    bool isLastTurnForOtherPlayer = false;
    /// The tokens that the move captures; none when the server does not say.
    std::optional<std::vector<RuramanBackToHome>> ruramanBackToHome;

    void DescribeJson(JsonRecord& json) override;
};

struct MissedTurnData {
    int missedTurnCount = 0;

    void DescribeJson(JsonRecord& json);
};

struct SM_PlayerTimedOut : SM_PlayerPacket {
    SM_PlayerTimedOut() : SM_PlayerPacket(CommandType::BROADCAST_PLAYER_TIMEDOUT) {}

    std::map<PlayerId, MissedTurnData> playersMissedTurnData;

    void DescribeJson(JsonRecord& json) override;
};

struct SM_PlayerKicked : SM_PlayerPacket {
    SM_PlayerKicked() : SM_PlayerPacket(CommandType::BROADCAST_PLAYER_KICKED) {}
};

struct SM_PlayerLeftGameTable : SM_PlayerPacket {
    SM_PlayerLeftGameTable() : SM_PlayerPacket(CommandType::BROADCAST_PLAYER_LEFT) {}
};

struct SM_GetNewMatch : SM_PlayerPacket {
    SM_GetNewMatch() : SM_PlayerPacket(CommandType::BROADCAST_GET_NEW_MATCH) {}
};

struct SM_MatchAbandon : SM_PlayerPacket {
    SM_MatchAbandon() : SM_PlayerPacket(CommandType::BROADCAST_MATCH_ABANDON) {}

    /// The reason. Without one the match counts as abandoned, which offers the way back to the lobby.
    GameState gameState = GameState::Abandoned;

    void DescribeJson(JsonRecord& json) override;
};

/// The local player is out; the others may play on.
struct SM_GameEnd : SM_ResultPacket {
    SM_GameEnd() : SM_ResultPacket(CommandType::BROADCAST_GAME_END) {}
};

struct SM_MatchEnd : SM_ResultPacket {
    SM_MatchEnd() : SM_ResultPacket(CommandType::BROADCAST_MATCH_END) {}
};

struct SM_Result : SM_ResultPacket {
    SM_Result() : SM_ResultPacket(CommandType::RES_RESULT) {}
};

/// A whole message, for simulating the server.
struct PacketBaseSimulator : SM_PacketBase {
    std::optional<SM_PacketBase> data;

    void DescribeJson(JsonRecord& json) override;
};

}  // namespace KestwoldGames::Rura
