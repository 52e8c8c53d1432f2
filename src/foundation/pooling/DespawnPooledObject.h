#pragma once

#include "foundation/pooling/PoolManager.h"

namespace QuivaneGames::Pooling {

/// Gives its object back to a pool after a delay. CancelCalls calls that off.
class DespawnPooledObject : public engine::Component {
public:
    static void Describe(engine::Type<DespawnPooledObject>& type);

    /// A time of 0 or less only remembers the pool.
    void Init(float time, std::shared_ptr<Pool> pool);
    void Init(std::shared_ptr<Pool> pool) { Init(_Time, std::move(pool)); }
    void Despawn();

    float _Time = 1;

private:
    std::shared_ptr<Pool> mPool;
};

}  // namespace QuivaneGames::Pooling
