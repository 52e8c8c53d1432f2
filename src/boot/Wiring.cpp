#include "boot/Wiring.h"

#include "app/BaseBehaviour.h"
#include "content/ResourceManager.h"

namespace QuivaneGames {

void WireLayers() {
    BaseBehaviour::SetBundleRelease(
        {engine::kNoReceiver, [](const std::string& path) { ResourceManager::Unload(path, false, true, true); }});
}

}  // namespace QuivaneGames
