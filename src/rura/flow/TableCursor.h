#pragma once

#include "engine/core/Object.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {
class UiLoadingCursor;
}

namespace KestwoldGames::Rura {

/// The game's hold on the shared busy cursor while it waits for a table to come back. A wait can begin twice
/// and end in many ways, so it keeps at most one of the cursor's counts and may be ended any number of times.
/// The count belongs to the cursor that took it: once that is gone, with the module that made it, nothing is
/// held.
class TableCursor {
public:
    static void Show(bool isWaiting);

private:
    static inline engine::Ref<QuivaneGames::UI::UiLoadingCursor> mHeldOn;
};

}  // namespace KestwoldGames::Rura
