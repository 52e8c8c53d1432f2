/*
 * Turns the state of a table into the JSON of server messages. Most functions here gather a data
 * object, `Make` adds the table's ids and serialises it, and `Envelope` later wraps that text
 * without parsing it again. The table is only read, and read at the moment of the call, so a
 * change has to be applied before the message that reports it is built.
 */
#include "standin/server/Messages.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "standin/server/Table.h"
#include "standin/server/rules/Standings.h"
#include "standin/server/rules/Track.h"

namespace standin::messages {
namespace {

using Json = nlohmann::ordered_json;

// `data` must be an object, because the ids are set by key. A braced list such as {{"ok", ok}}
// becomes one, as each element is a pair that starts with a string. The ordered JSON type keeps
// insertion order, so the ids come after the caller's fields.
Message Make(int type, const Table& table, Json data = Json::object()) {
    data["tableId"] = table.Id();
    data["gameId"] = table.GameId();
    return {type, data.dump()};
}

const char* GameType(const Table& table) {
    return table.Rules().turns > 0 ? "Numbered" : "Classic";
}

// A player who is out gets an empty array: the loop condition tests `IsPlaying` before the first
// token. Token ids count from 1.
Json Tokens(const Player& player) {
    Json tokens = Json::array();
    for (int id = 1; player.IsPlaying() && id <= kTokenCount; ++id) {
        tokens.push_back({{"id", id},
                          {"currentPosition", player.CellOf(id)},
                          {"completedPath", player.StepOf(id) == track::kHomeStep}});
    }
    return tokens;
}

// Both end flags come from `IsPlaying` and are equal here; why a player went is told by
// `EndReason` in the score cards.
Json Players(const Table& table) {
    Json players = Json::array();
    for (const Player& player : table.Players()) {
        players.push_back({{"playerId", player.id},
                           {"seatNo", player.seat},
                           {"playerName", player.name},
                           {"score", player.Score()},
                           {"avatarId", player.avatarId},
                           {"ruramen", Tokens(player)},
                           {"missedTurnCount", player.missedTurns},
                           {"isGameEnded", !player.IsPlaying()},
                           {"isManualGameQuit", !player.IsPlaying()},
                           {"remainingExtraBonusInSec", player.extraTime}});
    }
    return players;
}

/// What the start of a game and a full state have in common.
Json Terms(const Table& table) {
    return {{"matchTime", table.Rules().matchTime},
            {"extraTimeBonusInSec", table.Rules().extraTime},
            {"maxMissedTurnCount", table.Rules().maxMissedTurns},
            {"newPrizeVirtualPool", 0},
            {"newPrizeCashPool", table.Pool()},
            {"numberOfToken", kTokenCount}};
}

// The points that this one move gave or took from `player`. The mover gains the dice value, plus
// `kHomeStep` when the token gets home, and the owner of a captured token loses the steps it had
// made. A 4 that captures a token 20 steps along gives +4 to the mover, -20 to the owner and 0 to
// the others; a skip gives the mover 0.
int ScoreChange(const Player& player, const Move& move) {
    int change = 0;
    if (player.seat == move.seat && !move.IsSkip()) {
        change = move.dice + (move.ReachesHome() ? track::kHomeStep : 0);
    }
    // Summed, since one player may own several of the captured tokens.
    for (const Capture& capture : move.captures) {
        change -= capture.seat == player.seat ? capture.lostSteps : 0;
    }
    return change;
}

// Keyed by player id as text, because JSON keys are strings. `score` is the table's present total,
// whereas `scoreChange` is worked out from `move`, so the two agree only once the move has been
// applied.
Json Scores(const Table& table, const Move& move) {
    Json scores = Json::object();
    for (const Player& player : table.Players()) {
        scores[std::to_string(player.id)] = {{"score", player.Score()},
                                             {"scoreChange", ScoreChange(player, move)},
                                             {"playerSeat", player.seat},
                                             {"isGameEnded", !player.IsPlaying()},
                                             {"isManualGameQuit", !player.IsPlaying()}};
    }
    return scores;
}

Json PrizeStructure(const Table& table) {
    Json distribution = Json::array();
    // The rank is the array's size before the push plus one, so the first prize gets "1". This
    // relies on the prizes coming in order of place.
    for (const double prize : PrizesByPlace(table.Pool(), table.SeatCount())) {
        distribution.push_back({{"rank", std::to_string(distribution.size() + 1)},
                                {"amount", fmt::format("{}", prize)},
                                {"goldBars", "0"}});
    }
    return {{"prizeCount", distribution.size()},  {"totalPlayer", table.SeatCount()},
            {"entryFee", table.Rules().entryFee}, {"goldBarFee", 0},
            {"prizeAmount", table.Pool()},        {"goldBarsAmount", 0},
            {"distribution", distribution}};
}

// Only a place below the first that pays nothing is lost. Rank 2 with a prize of 5 is "Won", or
// "Tie" when shared, and rank 1 is never "Lost", even in a practice game without prizes.
const char* Outcome(const Standing& standing) {
    if (standing.rank > 1 && standing.prize <= 0) {
        return "Lost";
    }
    return standing.isTied ? "Tie" : "Won";
}

// Every departure other than `Left` is reported as "TimedOut".
const char* EndReason(const Player& player) {
    if (player.IsPlaying()) {
        return "None";
    }
    return player.departure == Departure::Left ? "PlayerLeft" : "TimedOut";
}

// While the player is still in and the table is not finished, rank and prize are held at 0 and the
// status is "Running". A player who is out gets a real standing at once, even if the others play
// on.
Json ScoreCard(const Table& table, const Player& player) {
    const Standing standing = StandingOf(player, table.Players(), table.Pool());
    const bool isRunning = player.IsPlaying() && table.Phase() != TablePhase::Finished;
    return {{"gameId", table.GameId()},
            {"user_id", player.id},
            {"player_name", player.name},
            {"avatarId", player.avatarId},
            {"rank", isRunning ? 0 : standing.rank},
            {"score", player.Score()},
            {"win_real", isRunning ? 0 : standing.prize},
            {"win_virtual", 0},
            {"leaderboard_status", isRunning ? "Running" : Outcome(standing)},
            {"endReason", EndReason(player)}};
}

// The shared body of `GameEnd`, `MatchEnd` and `Result`, which differ only in their type number.
Message LeaderBoard(int type, const Table& table) {
    Json cards = Json::array();
    for (const Player& player : table.Players()) {
        cards.push_back(ScoreCard(table, player));
    }
    const Json board{
        {"tableId", table.Id()}, {"prizeStructure", PrizeStructure(table)}, {"score_cards", cards}};
    return Make(type, table, {{"leaderBoard", board}});
}

}  // namespace

// The body is pasted in as it is, so it must already be valid JSON. `isError` decides both
// "success" and the name of the last key, which keeps them in agreement. Doubled braces are fmt's
// escape for single ones, and `now` is rounded to a whole number: 100.6 is sent as 101.
std::string Envelope(const Message& message, std::int64_t tableId, int sequence, double now) {
    return fmt::format(R"({{"type":{},"success":{},"seqid":{},"meta":{{"ts":{}}},"table_id":{},"{}":{}}})",
                       message.type, !message.isError, sequence, std::llround(now), tableId,
                       message.isError ? "error" : "data", message.body);
}

// Answers with the type of the request itself, unlike `Reply`, and carries no table ids.
Message Pong() {
    return {static_cast<int>(RequestType::Ping), "{}"};
}

// The final `true` marks the message as an error, which makes `Envelope` send the body under
// "error".
Message Error(int type, const std::string& code, const std::string& reason) {
    return {type, Json{{"code", code}, {"msg", reason}}.dump(), true};
}

// A reply's type is the request's number plus one, so a new request type must leave the next
// number free.
Message Reply(const Table& table, RequestType request, bool ok) {
    return Make(static_cast<int>(request) + 1, table, {{"ok", ok}});
}

Message Register(const Table& table, const std::string& connectionId) {
    return Make(1001, table, {{"connectionId", connectionId}});
}

Message PlayerJoined(const Table& table) {
    return Make(1000, table, {{"players", Players(table)}});
}

Message MatchmakingContinues(const Table& table) {
    return Make(1800, table);
}

Message MatchFound(const Table& table) {
    return Make(
        1700, table,
        {{"newPrizeVirtualPool", 0}, {"newPrizeCashPool", table.Pool()}, {"players", Players(table)}});
}

Message GameStart(const Table& table) {
    Json initData = Terms(table);
    initData["turnTimerInSec"] = table.Rules().turnTime;
    initData["playersInitData"] = Players(table);
    return Make(101, table, {{"gameType", GameType(table)}, {"initData", initData}});
}

// The shared terms lie directly in the data here, while `GameStart` nests them under "initData".
Message FullState(const Table& table) {
    Json state = Terms(table);
    state["gameType"] = GameType(table);
    state["playerData"] = Players(table);
    state["remainingMatchTimeInSec"] = table.MatchTimeLeft();
    state["tableStatus"] = static_cast<int>(table.Phase());
    state["totalTurnTimeInSec"] = table.Rules().turnTime;
    // A dice value of 0 means that the current player has yet to roll.
    state["currentTurnData"] = {{"currentPlayerId", table.CurrentPlayer().id},
                                {"currentPlayerSeat", table.CurrentPlayer().seat},
                                {"diceRollRequired", table.Dice() == 0},
                                {"diceValue", table.Dice()},
                                {"timeRemainingInSec", table.TurnTimeLeft()}};
    return Make(41, table, state);
}

// Gives the full turn time from the rules, not what is left of it, so it suits only the start of a
// turn; `FullState` has the time left.
Message Turn(const Table& table, double animationTime) {
    return Make(1400, table,
                {{"playerId", table.CurrentPlayer().id},
                 {"timeRemaining", table.Rules().turnTime},
                 {"extraTimeRemaining", table.CurrentPlayer().extraTime},
                 {"simulationDuration", std::lround(animationTime)}});
}

Message DiceRolled(const Table& table) {
    return Make(2100, table, {{"diceValue", table.Dice()}, {"playerId", table.CurrentPlayer().id}});
}

// The player is taken from `CurrentPlayer`, so this has to be built before the turn passes on. The
// cells come from the steps stored in `move`, which is why the starting cell is still known after
// the table has applied it.
Message Moved(const Table& table, const Move& move, bool announceLastTurn) {
    Json moveData{{"diceValue", move.dice},
                  {"canSkipTurn", move.IsSkip()},
                  {"continuePlayer", move.GivesAnotherTurn()}};
    // A skip moves no token, so the positions are left out altogether.
    if (!move.IsSkip()) {
        moveData["ruraMenPositions"] = {{"id", move.tokenId},
                                        {"fromPosition", track::CellAt(move.seat, move.fromStep)},
                                        {"toPosition", track::CellAt(move.seat, move.ToStep())}};
    }
    Json captured = Json::array();
    // A captured token goes back to step 0 of its own seat's path, not of the mover's.
    for (const Capture& capture : move.captures) {
        captured.push_back({{"ruraMenId", capture.tokenId},
                            {"seatNo", capture.seat},
                            {"updatedPosition", track::CellAt(capture.seat, 0)}});
    }
    return Make(1100, table,
                {{"playerId", table.CurrentPlayer().id},
                 {"moveData", moveData},
                 {"playerScores", Scores(table, move)},
                 {"continuePlayer", move.GivesAnotherTurn()},
                 {"lastTurnForOthers", announceLastTurn},
                 {"ruraMensBackToHome", captured}});
}

// `player` is the one who ran out of time, but the missed turns of everyone at the table are sent.
Message TimedOut(const Table& table, UserId player) {
    Json missed = Json::object();
    for (const Player& each : table.Players()) {
        missed[std::to_string(each.id)] = {{"missedTurnCount", each.missedTurns}};
    }
    return Make(1300, table, {{"playerId", player}, {"playersTurnData", missed}});
}

// The player's `departure` must be set by now, as it chooses the type: 1200 for `Kicked`, 1600 for
// anything else.
Message Departed(const Table& table, const Player& player) {
    return Make(player.departure == Departure::Kicked ? 1200 : 1600, table, {{"playerId", player.id}});
}

Message GameEnd(const Table& table) {
    return LeaderBoard(1500, table);
}

Message MatchEnd(const Table& table) {
    return LeaderBoard(2300, table);
}

Message Result(const Table& table) {
    return LeaderBoard(111, table);
}

Message Abandoned(const Table& table, UserId player, const std::string& reason) {
    return Make(2400, table, {{"playerId", player}, {"cancelReason", reason}});
}

Message GetNewMatch(const Table& table, UserId player) {
    return Make(2500, table, {{"playerId", player}});
}

}  // namespace standin::messages
