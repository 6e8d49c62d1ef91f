#pragma once
// The registry of pools by pool id, a component on the scene object "PoolManager".
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/common/SlotMap.h"
#include "framework/pool/Pool.h"

namespace MorvanePool {

class PoolManageImpl : public engine::Component {
public:
    // Replaces any entry with the pool's id.
    void AddPool(Pool* pool);
    void RemovePool(std::uint64_t poolID);
    bool TryGetPool(std::uint64_t poolID, Pool*& pool) const;
    bool ContainsPool(std::uint64_t poolID) const;
    // KeyNotFoundError when no live pool is registered under the id.
    Pool* GetPool(std::uint64_t poolID) const;
    Pool* GetPoolOrDefault(std::uint64_t poolID) const;

    // Give-backs that reach a pool by id; a pool that is not registered, or gone, means nothing.
    void Recycle(IPoolObject* poolObject);
    void Recycle(std::uint64_t poolID, std::uint64_t objectID);
    // Searches the pools in registry order; the first that made the object takes it back.
    void Recycle(std::uint64_t objectID);

private:
    MorvaneUtils::SlotMap<std::uint64_t, engine::Ref<Pool>> Pools;
};

}  // namespace MorvanePool
