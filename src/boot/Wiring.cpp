/*
 * Hands functions of the content and user interface layers to classes that call them through
 * hooks, so that those classes need not include the layers above them.
 */
#include "boot/Wiring.h"

#include "app/BaseBehaviour.h"
#include "app/BusyCursor.h"
#include "content/ResourceManager.h"
#include "foundation/FileUtilities.h"
#include "net/web/WebRequestSettings.h"
#include "ui/overlays/UiLoadingCursor.h"

namespace QuivaneGames {

void WireLayers() {
    BaseBehaviour::SetBundleRelease({engine::kNoReceiver, [](const std::string& path) {
                                         ResourceManager::Unload(path, false, true, true);
                                     }});
    BusyCursor::SetDisplay({engine::kNoReceiver, &UiLoadingCursor::Show});
    // The table passes only a name, so the version hash that the cache stores with it is looked up
    // here.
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
