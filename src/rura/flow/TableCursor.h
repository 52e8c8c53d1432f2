#pragma once

#include "foundation/Namespaces.h"

namespace KestwoldGames::Rura {

/// The game's hold on the shared busy cursor while it waits for a table to come back. A wait can begin twice
/// and end in many ways, so it keeps at most one of the cursor's counts and may be ended any number of times.
class TableCursor {
public:
    static void Show(bool isWaiting);

private:
    static inline bool mIsWaiting = false;
};

}  // namespace KestwoldGames::Rura
