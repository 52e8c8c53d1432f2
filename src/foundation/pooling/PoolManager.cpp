#include "foundation/pooling/PoolManager.h"

#include "engine/scene/Scene.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames::Pooling {

using engine::Log;

Pool::Pool(std::string poolName, int poolSize, ObjectRef poolTemplate, bool dontDestroyOnLoad)
    : mName(std::move(poolName)),
      mPoolTemplate(std::move(poolTemplate)),
      mRoot(engine::SceneObject::Make(mName, PoolManager::pPoolRoot())->GetTransform()) {
    if (dontDestroyOnLoad) {
        engine::Scene::KeepAcrossScenes(mPoolTemplate);
    }
    for (int made = 0; made < poolSize; ++made) {
        Create();
    }
}

Pool::ObjectRef Pool::Create() {
    return mPooledObjects.emplace_back(CreateRaw());
}

Pool::ObjectRef Pool::CreateRaw() {
    const ObjectRef copy = engine::Clone(mPoolTemplate);
    copy->SetName(Concat(mPoolTemplate->Name(), "-", mPooledObjects.size() + 1));
    Despawn(copy);
    return copy;
}

Pool::ObjectRef Pool::Spawn() {
    if (!mRoot) {
        return nullptr;
    }
    const ObjectRef copy = FindOrMakeIdle();
    copy->SetActive(true);
    return copy;
}

Pool::ObjectRef Pool::FindOrMakeIdle() {
    for (std::size_t index = 0; index < mPooledObjects.size(); ++index) {
        if (!mPooledObjects[index]) {
            QzDebug::Log(
                "Error! Pool object is null. Do not destroy pooled objects, Call Despawn instead of Destroy. "
                "Pool Name : " +
                    mName,
                QzDebug::Mask::Resources);
            return mPooledObjects[index] = CreateRaw();
        }
        if (!mPooledObjects[index]->IsActiveSelf()) {
            return mPooledObjects[index];
        }
    }
    Log::Info(Format("We ran out of pooled objects for pool {0}, create & add new one", mName));
    return Create();
}

void Pool::Despawn(const ObjectRef& object) {
    if (!object) {
        Log::Error("Error! object cannot be null");
        return;
    }
    object->SetActive(false);
    object->GetTransform()->SetParent(mRoot, false);
}

void Pool::DespawnAll() {
    for (const ObjectRef& copy : std::vector(mPooledObjects)) {
        if (copy) {
            Despawn(copy);
        }
    }
}

void Pool::Destroy() {
    if (mRoot) {
        engine::Destroy(mRoot->Owner());
    }
    mRoot = nullptr;
    mPooledObjects.clear();
}

engine::Ref<engine::Transform> PoolManager::pPoolRoot() {
    if (!mPoolRoot) {
        const auto root = engine::SceneObject::Make("PoolRoot");
        root->SetActive(false);
        engine::Scene::KeepAcrossScenes(root);
        mPoolRoot = root->GetTransform();
    }
    return mPoolRoot;
}

bool PoolManager::IsPoolCreated(const std::string& poolName) {
    const auto found = mPooledObjects.find(poolName);
    if (found != mPooledObjects.end() && found->second->IsReleased()) {
        found->second->Destroy();
        mPooledObjects.erase(found);
    }
    return mPooledObjects.contains(poolName);
}

std::shared_ptr<Pool> PoolManager::GetPool(const std::string& poolName) {
    return IsPoolCreated(poolName) ? mPooledObjects.at(poolName) : nullptr;
}

std::shared_ptr<Pool> PoolManager::CreatePool(const std::string& poolName, int poolSize,
                                              const Pool::ObjectRef& poolTemplate, bool dontDestroyOnLoad) {
    if (IsPoolCreated(poolName)) {
        Log::Warning("Error! Pool " + poolName + " already exists");
    } else if (poolName.empty()) {
        Log::Error("Error! poolName cannot be empty");
    } else if (!poolTemplate) {
        Log::Error("Error! prefab cannot be null");
    } else if (poolSize < 1) {
        Log::Error("Error! poolSize should be greater than zero");
    } else {
        mPooledObjects.emplace(poolName, new Pool(poolName, poolSize, poolTemplate, dontDestroyOnLoad));
    }
    return GetPool(poolName);
}

bool PoolManager::ReleasePool(std::shared_ptr<Pool> pool) {
    if (!pool) {
        Log::Error("Error! Pool is null");
        return false;
    }
    if (QzDebug::CanLog(QzDebug::Mask::Game)) {
        Log::Info("Releasing pool: " + pool->Name());
    }
    pool->Destroy();
    // A pool released twice must not take its successor's name along.
    if (GetPool(pool->Name()) == pool) {
        mPooledObjects.erase(pool->Name());
    }
    return true;
}

}  // namespace QuivaneGames::Pooling
