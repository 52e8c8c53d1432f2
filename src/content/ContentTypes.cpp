/*
 * Registers the component types of the content layer with the engine, together with those of the
 * net layer, in a single call.
 */
#include "content/ContentTypes.h"

#include "content/FrameworkEventManager.h"
#include "content/UpdateManager.h"
#include "content/audio/AudioVars.h"
#include "content/images/ReadEXIF.h"
#include "content/images/UITextureDownloader.h"
#include "content/loading/AssetConfigData.h"
#include "content/loading/LoadAsset.h"
#include "content/scenes/LevelInit.h"
#include "content/scenes/MemoryManager.h"
#include "content/scenes/SceneFlow.h"
#include "net/NetTypes.h"

namespace QuivaneGames {

void RegisterContentTypes() {
    // The net types come first and are included here, so a caller of this function needs no
    // separate call for them.
    RegisterNetTypes();
    engine::RegisterType<AudioController>();
    engine::RegisterType<AudioControllerSettings>();
    engine::RegisterType<PlayAudio>();
    engine::RegisterType<AssetBundleShaderFix>();
    engine::RegisterType<AssetConfigData>();
    engine::RegisterType<DestroyLoadingScreen>();
    engine::RegisterType<FrameworkEventManager>();
    engine::RegisterType<LevelInit>();
    engine::RegisterType<LoadAsset>();
    engine::RegisterType<MemoryManager>();
    engine::RegisterType<QuelixSceneLoader>();
    engine::RegisterType<ReadEXIF>();
    engine::RegisterType<SceneLoadHandler>();
    engine::RegisterType<SceneLoader>();
    engine::RegisterType<UITextureDownloader>();
    // The class has the same name as the namespace around it, hence the doubled name.
    engine::RegisterType<UpdateManager::UpdateManager>();
    engine::RegisterType<WaitList>();
}

}  // namespace QuivaneGames
