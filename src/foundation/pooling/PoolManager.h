#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::Pooling {

/// Reusable copies of one template. It grows when all are handed out, and never shrinks.
class Pool {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    const std::string& Name() const { return mName; }
    bool IsReleased() const { return !mRoot; }

    /// A copy with its own flag on; none once the pool is released. It still hangs under the inactive pool
    /// root, so it comes to life only when the caller moves it out.
    ObjectRef Spawn();
    /// Switches the object off and hangs it back under the pool's node.
    void Despawn(const ObjectRef& object);
    void DespawnAll();

private:
    friend class PoolManager;

    Pool(std::string poolName, int poolSize, ObjectRef poolTemplate, bool dontDestroyOnLoad);

    ObjectRef Create();
    ObjectRef CreateRaw();
    ObjectRef FindOrMakeIdle();
    void Destroy();

    std::string mName;
    std::vector<ObjectRef> mPooledObjects;
    ObjectRef mPoolTemplate;
    /// Empty once the pool is released.
    engine::Ref<engine::Transform> mRoot;
};

/// The pools, by name. Mistakes go to the engine's log.
class PoolManager {
public:
    /// The inactive node, kept across scenes, under which every pool's node hangs.
    static engine::Ref<engine::Transform> pPoolRoot();

    /// A pool whose node has been destroyed, as it is with the module that made it, is gone.
    static bool IsPoolCreated(const std::string& poolName);
    static std::shared_ptr<Pool> GetPool(const std::string& poolName);
    /// A name in use gives that pool as it is. None without a name, a template or a size of at least 1.
    static std::shared_ptr<Pool> CreatePool(const std::string& poolName, int poolSize,
                                            const Pool::ObjectRef& poolTemplate, bool dontDestroyOnLoad);
    /// Destroys the pool's node with the copies under it, and frees its name. False for no pool.
    static bool ReleasePool(std::shared_ptr<Pool> pool);

private:
    static inline std::map<std::string, std::shared_ptr<Pool>> mPooledObjects;
    static inline engine::Ref<engine::Transform> mPoolRoot;
};

}  // namespace QuivaneGames::Pooling
