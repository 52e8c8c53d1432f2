#pragma once

#include "ioc/BindingManager.h"

namespace KestwoldGames::Rura {

/// Binds the game's model and signals and says which commands each signal runs. It shares the framework's
/// bindings, and must wake after them and before everything else in the game scene.
class RuraGameBindings : public BindingManager {
protected:
    void SetBindings() override;
    void OnBindingsComplete() override;
    void SetFlow() override;
    void OnDestroy() override;
};

}  // namespace KestwoldGames::Rura
