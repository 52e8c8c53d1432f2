#pragma once

#include "engine/core/Event.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::AssetLoading {

/// What the resource manager needs of the screen it puts up while a scene loads. A component of the template
/// "PfUiLoadingScreen" implements it.
class LoadingScreen {
public:
    virtual ~LoadingScreen() = default;

    /// Runs the progress to its end, raises `_OnLoadingComplete` and goes away.
    virtual void DestroySelf() = 0;

    engine::Event<> _OnLoadingComplete;
};

}  // namespace QuivaneGames::AssetLoading
