/*
 * Names the numbers that tell the game server's messages apart and the text codes that say why one
 * failed. The client's request types take their number from here as a template argument, which is
 * why these are compile-time constants. IsInvalidMove sorts the failure codes into those that
 * blame the move and the rest.
 */
#pragma once

#include <string_view>

#include "foundation/Namespaces.h"

namespace KestwoldGames::Rura {

/// The "type" of the game server's messages. A request is an even ten and its reply one more.
struct CommandType {
    // Pairs such as 20 and 21 hold up to REQ_ROLL_DICE and its reply; a new request should keep to
    // them.
    static constexpr int REQ_GAME_READY = 20;
    static constexpr int RES_GAME_READY = 21;
    static constexpr int REQ_PLAYER_MOVE = 30;
    static constexpr int RES_PLAYER_MOVE = 31;
    static constexpr int REQ_FULL_GAME_STATE = 40;
    static constexpr int RES_FULL_GAME_STATE = 41;
    static constexpr int REQ_LEAVE_TABLE = 50;
    static constexpr int RES_LEAVE_TABLE = 51;
    static constexpr int REQ_MATCHMAKING_LEAVE = 60;
    static constexpr int RES_MATCHMAKING_LEAVE = 61;
    static constexpr int REQ_ROLL_DICE = 70;
    static constexpr int RES_ROLL_DICE = 71;
    // From here on the numbers come without a request. RES_RESULT and RES_REGISTER are named as
    // replies, yet no constant here asks for them.
    static constexpr int BROADCAST_GAME_START = 101;
    static constexpr int RES_RESULT = 111;
    static constexpr int BROADCAST_PLAYER_JOIN = 1000;
    static constexpr int RES_REGISTER = 1001;
    static constexpr int BROADCAST_PLAYER_MOVE = 1100;
    static constexpr int BROADCAST_PLAYER_KICKED = 1200;
    static constexpr int BROADCAST_PLAYER_TIMEDOUT = 1300;
    static constexpr int BROADCAST_PLAYER_TURN = 1400;
    static constexpr int BROADCAST_GAME_END = 1500;
    static constexpr int BROADCAST_PLAYER_LEFT = 1600;
    static constexpr int BROADCAST_MATCH_FOUND = 1700;
    static constexpr int BROADCAST_MATCHMAKING_COUNTINE = 1800;
    static constexpr int BROADCAST_DICE_ROLLED = 2100;
    static constexpr int BROADCAST_NEXT_DICE_VALUE = 2200;
    static constexpr int BROADCAST_MATCH_END = 2300;
    static constexpr int BROADCAST_MATCH_ABANDON = 2400;
    static constexpr int BROADCAST_GET_NEW_MATCH = 2500;
};

/// The "code" of a failed message.
struct ErrorType {
    // Codes are compared as whole texts, so case and the leading zeros count.
    static constexpr std::string_view InvalidArgument = "E001";
    static constexpr std::string_view UnknownError = "E002";
    static constexpr std::string_view InvalidDiceValue = "E003";
    static constexpr std::string_view InvalidPlayerTurn = "E004";
    static constexpr std::string_view InvalidMoveData = "E005";
    static constexpr std::string_view InvalidRuraPosition = "E006";
    static constexpr std::string_view DiceIsAlreadyRolled = "E007";
    static constexpr std::string_view InvalidMatchState = "E008";
    static constexpr std::string_view MatchNotFound = "E009";
    static constexpr std::string_view StateNotFound = "E010";
    static constexpr std::string_view NotEnoughPlayers = "E011";
    static constexpr std::string_view PlayerDoesntExist = "E012";
    static constexpr std::string_view GameStateFailure = "E013";

    /// Whether the code says that the move itself is not valid, as opposed to the server's state or turn.
    static constexpr bool IsInvalidMove(std::string_view code) {
        // "E003", "E005", "E006" and "E012" give true. "E004", a wrong turn, and "E008", a wrong
        // match state, give false, and so does a code that is not listed or is empty. A code added
        // above therefore counts as no fault of the move until it is named here too.
        return code == InvalidDiceValue || code == InvalidMoveData || code == InvalidRuraPosition ||
               code == PlayerDoesntExist;
    }
};

}  // namespace KestwoldGames::Rura
