#include "boot/Wiring.h"

#include "app/BaseBehaviour.h"
#include "content/ResourceManager.h"
#include "foundation/FileUtilities.h"
#include "net/web/WebRequestSettings.h"

namespace QuivaneGames {

void WireLayers() {
    BaseBehaviour::SetBundleRelease({engine::kNoReceiver, [](const std::string& path) {
                                         ResourceManager::Unload(path, false, true, true);
                                     }});
    FileUtilities::SetCacheTable({
        .add =
            [](const std::string& name) {
                ResourceManager::AddToCache(name, ResourceManager::GetVersionAssetHash(name));
            },
        .remove = &ResourceManager::RemoveFromCache,
    });
    WebRequestSettings::SetLookup(&ResourceManager::LoadFromResources<WebRequestSettings>);
}

}  // namespace QuivaneGames
