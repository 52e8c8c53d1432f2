/*
 * Registers the engine's types and then this layer's own, so one call covers both.
 */
#include "foundation/FoundationTypes.h"

#include "engine/EngineTypes.h"
#include "foundation/config/GameObjectStateControllerByEnv.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/pooling/DespawnPooledObject.h"
#include "foundation/scene/DontDestroyOnLoad.h"

namespace QuivaneGames {

void RegisterFoundationTypes() {
    engine::RegisterEngineTypes();
    // A further class of this layer that scene data names needs its own line here.
    engine::RegisterType<DespawnPooledObject>();
    engine::RegisterType<DontDestroyOnLoad>();
    engine::RegisterType<GameObjectStateControllerByEnv>();
    engine::RegisterType<ProductSettings>();
}

}  // namespace QuivaneGames
