#include "content/scenes/MemoryManager.h"

#include "content/ResourceManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames {

void MemoryManager::Describe(engine::Type<MemoryManager>& type) {
    type.Extends<Component>()
        .Field("_UnloadWaitTime", &MemoryManager::_UnloadWaitTime)
        .Field("_DontDestroyOnLoad", &MemoryManager::_DontDestroyOnLoad);
}

void MemoryManager::OnCreate() {
    if (mInstance) {
        engine::Destroy(Owner());
        return;
    }
    mInstance = this;
    if (_DontDestroyOnLoad) {
        engine::Scene::KeepAcrossScenes(Owner());
    }
    engine::Runtime::LowMemory().Add({this, &MemoryManager::ReceivedMemoryWarning});
}

void MemoryManager::ReceivedMemoryWarning() {
    QzDebug::LogException("MemoryManager RECEIVED LOW MEMORY WARNING!");
    ResourceManager::UnloadUnusedAssets();
    SetEnabled(true);
}

void MemoryManager::OnUpdate() {
    if (_UnloadWaitTime > 0) {
        _UnloadWaitTime -= engine::Time::Delta();
    } else {
        SetEnabled(false);
    }
}

void MemoryManager::OnDestroy() {
    engine::Runtime::LowMemory().Remove({this, &MemoryManager::ReceivedMemoryWarning});
}

}  // namespace QuivaneGames
