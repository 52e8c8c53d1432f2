#pragma once

#include <cstdint>

#include "foundation/Namespaces.h"

// The numbers and the member names of these enumerations travel to and from the server and the host.

namespace KestwoldGames::Rura {

/// Identifies a table: the id of its connection, counted from 1 in the order the tables are opened.
using SocketId = std::int64_t;
using PlayerId = std::int64_t;

enum class GameState : std::uint16_t {
    None,
    InMatchMaking,
    MatchFound,
    GameReady,
    InGame,
    Completed,
    Abandoned,
    GetNewMatch,
    MatchNotFound,
};

enum class GameType : std::uint16_t { None, Classic, Numbered };

/// A seat's colour, clockwise round the board.
enum class HomeBaseType { None = -1, Yellow, Green, Blue, Red };

enum class EntryFeeType { Cash, Gems, Cash_Gems, Free };

enum class SeatNo { None = -1, Seat_1 = 1, Seat_2, Seat_3, Seat_4, End };

enum class PlayerResult { None, Won, Lost, Tie, Running };

enum class GameEndReason { None, PlayerLeft, TimedOut, Lost };

enum class TurnTimer { End, Turn };

enum class RuramanSFXType { None, Move, SafeBox, OpponentCapture, ReachedHome, End };

/// The member's name is the type of the host message.
enum class AnalyticEventType { None, All, AnalyticsEvent, AudienceEvent };

enum class AnalyticEventName {
    none,
    rura_match_found,
    rura_match_not_found,
    rura_player_matching_screen_loaded,
    rura_back_button_clicked,
    rura_game_table_loaded,
    rura_auto_dice_clicked,
    rura_dice_roll,
    rura_token_move,
    rura_extra_turn,
    rura_turn,
    rura_token_killed,
    rura_token_lost,
    rura_turnmissed_info_clicked,
    rura_results_screen_loaded,
    rura_results_close_clicked,
    rura_results_play_again_clicked,
    rura_results_lobby_clicked,
    rura_settings_loaded,
    rura_sound_clicked,
    rura_music_clicked,
    rura_vibration_clicked,
    rura_settings_closed,
    rura_rap_clicked,
    rura_leave_table_clicked,
    rura_leave_table_clicked_yes,
    rura_leave_table_clicked_no,
    rura_android_back_button_clicked,
};

}  // namespace KestwoldGames::Rura
