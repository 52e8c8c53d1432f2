#include "foundation/FoundationTypes.h"

#include "engine/EngineTypes.h"
#include "foundation/config/ProductSettings.h"

namespace QuivaneGames {

void RegisterFoundationTypes() {
    engine::RegisterEngineTypes();
    engine::RegisterType<ProductSettings>();
}

}  // namespace QuivaneGames
