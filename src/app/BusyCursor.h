#pragma once

#include "engine/core/Callback.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// The shared busy cursor, for the layers below the one that draws it. It counts: each `Show(true)` needs
/// its `Show(false)`.
class BusyCursor {
public:
    static void Show(bool show) { mDisplay(show); }

    /// Start-up supplies this; until then nothing is shown.
    static void SetDisplay(engine::Callback<bool> display) { mDisplay = std::move(display); }

private:
    static inline engine::Callback<bool> mDisplay;
};

}  // namespace QuivaneGames
