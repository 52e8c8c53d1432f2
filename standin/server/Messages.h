#pragma once

#include <cstdint>
#include <string>

#include "standin/server/Request.h"
#include "standin/server/rules/Moves.h"

namespace standin {

class Table;

/// A server message before it is put into its envelope.
struct Message {
    int type = 0;
    /// JSON text of "data", or of "error" when `isError`.
    std::string body;
    bool isError = false;
};

/// The error codes that the tables answer with.
namespace error {
constexpr const char* kInvalidArgument = "E001";
constexpr const char* kInvalidDiceValue = "E003";
constexpr const char* kInvalidPlayerTurn = "E004";
constexpr const char* kInvalidMoveData = "E005";
constexpr const char* kInvalidPosition = "E006";
constexpr const char* kDiceIsAlreadyRolled = "E007";
constexpr const char* kInvalidMatchState = "E008";
constexpr const char* kMatchNotFound = "E009";
constexpr const char* kPlayerDoesntExist = "E012";
constexpr const char* kGameStateFailure = "E013";
}  // namespace error

/// Everything the server says. It shares no code with the module, so that a mistake there is not mirrored.
namespace messages {

std::string Envelope(const Message& message, std::int64_t tableId, int sequence, double now);

Message Pong();
Message Error(int type, const std::string& code, const std::string& reason);
/// The reply to a request that needs no more than a yes or a no.
Message Reply(const Table& table, RequestType request, bool ok = true);

Message Register(const Table& table, const std::string& connectionId);
Message PlayerJoined(const Table& table);
Message MatchmakingContinues(const Table& table);
Message MatchFound(const Table& table);
Message GameStart(const Table& table);
Message FullState(const Table& table);

Message Turn(const Table& table, double animationTime);
Message DiceRolled(const Table& table);
/// Describes `move`, which the table has already applied.
Message Moved(const Table& table, const Move& move, bool announceLastTurn);
Message TimedOut(const Table& table, UserId player);
Message Departed(const Table& table, const Player& player);

/// For one player who is out of a match that may still go on.
Message GameEnd(const Table& table);
Message MatchEnd(const Table& table);
Message Result(const Table& table);
Message Abandoned(const Table& table, UserId player, const std::string& reason);
Message GetNewMatch(const Table& table, UserId player);

}  // namespace messages
}  // namespace standin
