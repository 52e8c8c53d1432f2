/*
 * Calls the shared cursor only on a change, comparing the wish with whether the present cursor is
 * the one held.
 */
#include "rura/flow/TableCursor.h"

#include "ui/overlays/UiLoadingCursor.h"

namespace KestwoldGames::Rura {

void TableCursor::Show(bool isWaiting) {
    const bool isHeld = mHeldOn && mHeldOn == UiLoadingCursor::pInstance();
    if (isWaiting != isHeld) {
        UiLoadingCursor::Show(isWaiting);
        mHeldOn = isWaiting ? UiLoadingCursor::pInstance() : nullptr;
    }
}

}  // namespace KestwoldGames::Rura
