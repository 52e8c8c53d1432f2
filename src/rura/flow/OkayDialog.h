#pragma once

#include "ui/overlays/UiDialogBox.h"

namespace KestwoldGames::Rura {

/// Makes Okay, and the back action, run `action`. Without a box it runs at once, so that a missing template
/// cannot close the player's only way on.
inline void WhenOkay(const engine::Ref<UiDialogBox>& box, const engine::Callback<>& action) {
    if (!box) {
        action();
        return;
    }
    box->_BackBtn = box->pBtnOkay();
    box->OnOkay.Add(action);
}

}  // namespace KestwoldGames::Rura
