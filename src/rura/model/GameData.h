#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "rura/model/PlayerDetails.h"

namespace KestwoldGames::Rura {

class Board;

/// A table's players are shared with the seats on its board, which keep them up to date.
using PlayerList = std::vector<std::shared_ptr<PlayerDetails>>;

/// One table.
struct GameData {
    GameType gameType = GameType::None;
    GameState gameState = GameState::None;
    /// The server's id of the table.
    std::int64_t matchId = 0;
    std::int64_t gameId = 0;
    int turnTimerInSec = 0;
    int extraTimeBonusInSec = 0;
    int maxMissedTurnCount = 0;
    double newVirtualPrizePool = 0;
    double newCashPrizePool = 0;
    int numberOfRuraman = 0;
    float matchTime = 0;
    /// At a fresh start this includes the countdown.
    float remainingMatchTime = 0;
    PlayerList players;
    /// Null until the game starts.
    std::shared_ptr<PlayerDetails> localPlayerDetails;
    engine::Ref<Board> board;
    /// A message of the search could not be read: it may have been the match found, which the server does
    /// not send again.
    bool mayHaveBeenMatched = false;

    /// 0 while the table is in matchmaking.
    std::int64_t MatchId() const { return gameState == GameState::InMatchMaking ? 0 : matchId; }
    /// Whether the table is matched, ready or in play.
    bool CanReconnect() const;
    /// `CanReconnect`, or a search that may have been matched: the server knows whether it has a seat.
    bool CanRejoin() const;

    /// An id that a message leaves out (0) keeps its value: without it the table could not be rejoined.
    void SetIds(std::int64_t newMatchId, std::int64_t newGameId);
    void SetPlayers(const std::vector<PlayerDetails>& list);
    /// Null when nobody at the table has that id.
    std::shared_ptr<PlayerDetails> FindPlayer(PlayerId id) const;

    /// For the log.
    void DescribeJson(JsonRecord& json);
};

/// The tables by socket id. They are handed out as shared pointers because any signal may end with a table's
/// removal while its sender is still using it.
class ServerGameData {
public:
    using Tables = std::map<SocketId, std::shared_ptr<GameData>>;

    /// Null when there is no such table.
    std::shared_ptr<GameData> GetGameData(SocketId socketId) const;
    std::shared_ptr<GameData> GetOrAddGameData(SocketId socketId);
    /// Null, with a line in the engine log, when there is none.
    std::shared_ptr<GameData> GetActiveGameData() const;
    const Tables& pTables() const { return mGameData; }
    int pTotalActiveTables() const { return static_cast<int>(mGameData.size()); }

    /// The table that last registered, started or got a full state; 0 until then.
    SocketId ActiveGameTableSocketId() const { return mActiveGameTableSocketId; }
    void SetActiveGameTableSocketId(SocketId socketId) { mActiveGameTableSocketId = socketId; }

    /// `None` for a table that does not exist.
    GameState GetGameState(SocketId socketId) const;
    /// Adds the table when it is missing.
    void SetGameState(SocketId socketId, GameState state);
    void RemoveGameData(SocketId socketId) { mGameData.erase(socketId); }
    /// 0 when the table is not one of these.
    SocketId GetSocketId(const GameData& gameData) const;
    /// False while another table is matched, ready or in play.
    bool CanBackToFlutterLobby(SocketId socketId) const;

private:
    Tables mGameData;
    SocketId mActiveGameTableSocketId = 0;
};

/// What a table's analytics events report beyond the table itself.
struct AnalyticData {
    int diceValue = 0;
    int tokenNumber = 0;
    int tokensReachedAtHome = 0;
    int rank = 0;
    double winCashAmt = 0;
    double winVirtualAmt = 0;
    bool sound = false;
    bool music = false;
    bool vibration = false;
};

class GameAnalyticsData {
public:
    /// Leaves an existing entry as it is.
    AnalyticData& AddAnalyticGameData(SocketId socketId) { return mAnalyticData[socketId]; }
    /// Null when the table has no entry.
    AnalyticData* GetAnalyticData(SocketId socketId);
    void RemoveAnalyticData(SocketId socketId) { mAnalyticData.erase(socketId); }

private:
    std::map<SocketId, AnalyticData> mAnalyticData;
};

}  // namespace KestwoldGames::Rura
