#include "rura/flow/TableCursor.h"

#include "ui/overlays/UiLoadingCursor.h"

namespace KestwoldGames::Rura {

void TableCursor::Show(bool isWaiting) {
    if (std::exchange(mIsWaiting, isWaiting) != isWaiting) {
        UiLoadingCursor::Show(isWaiting);
    }
}

}  // namespace KestwoldGames::Rura
