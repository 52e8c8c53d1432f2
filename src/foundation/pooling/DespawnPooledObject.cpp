#include "foundation/pooling/DespawnPooledObject.h"

namespace QuivaneGames::Pooling {

void DespawnPooledObject::Describe(engine::Type<DespawnPooledObject>& type) {
    type.Extends<Component>()
        .Field("_Time", &DespawnPooledObject::_Time)
        .Method("Despawn", &DespawnPooledObject::Despawn);
}

void DespawnPooledObject::Init(float time, std::shared_ptr<Pool> pool) {
    mPool = std::move(pool);
    if (time > 0) {
        CallAfter("Despawn", time);
    }
}

void DespawnPooledObject::Despawn() {
    if (mPool) {
        mPool->Despawn(Owner());
    }
}

}  // namespace QuivaneGames::Pooling
