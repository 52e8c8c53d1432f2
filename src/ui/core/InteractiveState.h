#pragma once

#include "ui/core/UiItem.h"

namespace QuivaneGames {

/// A widget, and whether it should take input once this is applied.
struct InteractiveState {
    static void Describe(engine::Type<InteractiveState>& type) {
        type.Field("_Object", &InteractiveState::_Object)
            .Field("_IsInteractive", &InteractiveState::_IsInteractive);
    }

    void Apply() const {
        if (_Object) {
            _Object->SetInteractive(_IsInteractive);
        }
    }

    engine::Ref<UiItem> _Object;
    bool _IsInteractive = true;
};

}  // namespace QuivaneGames
