#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rura/model/GameEnums.h"

namespace QuivaneGames {
class JsonRecord;
}

namespace KestwoldGames::Rura {

/// One token as the server lists it.
struct RuramanData {
    int id = 0;
    /// A board-wide cell number.
    int currentPosition = 0;
    /// The token is home.
    bool completedPath = false;

    void DescribeJson(JsonRecord& json);
};

/// A token's move between two board-wide cell numbers.
struct RuramenPosition {
    int id = 0;
    int fromPosition = 0;
    /// -1 when the path has no such cell.
    int toPosition = 0;

    void DescribeJson(JsonRecord& json);
};

/// What is kept of a name that the server sends: more than any screen shows of it, and no more, so that
/// megabytes of one do not take seconds to set into a box that shows a few dozen letters; on one line.
std::string KeptName(std::string_view name);

/// One seated player as the server lists them.
struct PlayerDetails {
    PlayerId id = 0;
    int seatNo = 0;
    std::string name;
    int totalScore = 0;
    int avatarId = 0;
    std::vector<RuramanData> ruramen;
    int currentTurnIndexInDiceArr = 0;
    std::vector<int> numberArray;
    int scoreChange = 0;
    int missedTurnCount = 0;
    bool isGameEnded = false;
    bool isManualGameQuit = false;
    int remainingExtraBonusInSec = 0;

    void DescribeJson(JsonRecord& json);
};

}  // namespace KestwoldGames::Rura
