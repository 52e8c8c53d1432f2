#pragma once

#include <string>

namespace KestwoldGames::Rura {

struct GameData;

/// The key of the text that says when a seat plays, "1_turn" to "4_turn". Two players sit in seats 1 and 3.
/// Empty for a seat that the table does not use.
std::string GetPlayerTurnText(const GameData& table, int seatNo);

}  // namespace KestwoldGames::Rura
