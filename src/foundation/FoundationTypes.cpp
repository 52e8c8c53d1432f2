#include "foundation/FoundationTypes.h"

#include "engine/EngineTypes.h"

namespace QuivaneGames {

void RegisterFoundationTypes() {
    engine::RegisterEngineTypes();
}

}  // namespace QuivaneGames
