#pragma once

#include "ui/widgets/UiProgressBar.h"

namespace QuivaneGames::UI {

/// Fills the bar to `progress`, from 0 to 1, and labels it in whole per cent.
inline void ShowPercent(UiProgressBar& bar, float progress) {
    // Hundredths are not exact in a float: without this, steps of 0.01 would skip some numbers.
    constexpr float kSlack = 0.001F;
    bar.SetProgress(progress);
    bar.SetText(Format("{0}%", static_cast<int>(progress * 100 + kSlack)));
}

}  // namespace QuivaneGames::UI
