#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "foundation/Namespaces.h"

namespace KestwoldGames::Rura {

class GameUtilities {
public:
    /// Rich text for an amount in either currency or both; the localised "free" for none, and "-" for one
    /// that is negative.
    static std::string GetEntryFeeOrPrizeText(double virtualCurrency, double cashCurrency);

    /// Calls `action` after that much scaled time. Start it on a component.
    static engine::Routine WaitEndCall(float timeInSec, engine::Callback<> action);

    /// The stored auto-dice preference; off when there is none.
    static bool IsAutoDice();
    static void SetIsAutoDice(bool isOn);

    /// For each opponent in seat order, how many corners clockwise from the local player they sit. Logs a
    /// player count other than 2 to 4 and gives no corners for it.
    static std::vector<int> GetOpponentCorners(int playerCount, int localPlayerSeatId);
};

}  // namespace KestwoldGames::Rura
