/*
 * Numbers a seat by its place in the playing order. With two players seat 3 gives (3 - 1) / 2 + 1
 * = 2, hence "2_turn".
 */
#include "rura/screens/TurnOrder.h"

#include "foundation/text/Format.h"
#include "rura/model/GameData.h"

namespace KestwoldGames::Rura {

std::string GetPlayerTurnText(const GameData& table, int seatNo) {
    const int seatsApart = table.players.size() == 2 ? 2 : 1;
    if (seatNo < 1 || seatNo > 4 || (seatNo - 1) % seatsApart != 0) {
        return {};
    }
    return Concat((seatNo - 1) / seatsApart + 1, "_turn");
}

}  // namespace KestwoldGames::Rura
