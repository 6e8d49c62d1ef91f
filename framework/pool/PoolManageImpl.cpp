/*
 * Maps pool ids to engine handles and routes give-backs to the right pool. Lookups go through
 * GetPoolOrDefault, which treats a destroyed pool like an unregistered one; GetPool turns that
 * into an exception, while the give-backs quietly do nothing.
 */
#include "framework/pool/PoolManageImpl.h"

#include <string>
#include <vector>

#include "framework/common/Errors.h"

namespace MorvanePool {

void PoolManageImpl::AddPool(Pool* pool) {
    if (!pool) throw MorvaneUtils::NullEntryError("PoolManager.AddPool: no pool");
    Pools.InsertOrAssign(pool->PoolID(), engine::Ref<Pool>(pool));
}

void PoolManageImpl::RemovePool(std::uint64_t poolID) { Pools.Remove(poolID); }

bool PoolManageImpl::TryGetPool(std::uint64_t poolID, Pool*& pool) const {
    pool = GetPoolOrDefault(poolID);
    return pool != nullptr;
}

bool PoolManageImpl::ContainsPool(std::uint64_t poolID) const { return GetPoolOrDefault(poolID) != nullptr; }

Pool* PoolManageImpl::GetPool(std::uint64_t poolID) const {
    Pool* pool = GetPoolOrDefault(poolID);
    if (!pool)
        throw MorvaneUtils::KeyNotFoundError("The given key '" + std::to_string(poolID) +
                                             "' was not present in the dictionary.");
    return pool;
}

// Gives nullptr in two cases: the id has no entry, or the entry remains but its pool component was
// destroyed.
Pool* PoolManageImpl::GetPoolOrDefault(std::uint64_t poolID) const {
    const engine::Ref<Pool>* pool = Pools.Find(poolID);
    return pool ? pool->Get() : nullptr;
}

void PoolManageImpl::Recycle(IPoolObject* poolObject) {
    if (!poolObject) return;
    if (Pool* pool = GetPoolOrDefault(poolObject->PoolObjectOperation().PoolID)) pool->Recycle(poolObject);
}

void PoolManageImpl::Recycle(std::uint64_t poolID, std::uint64_t objectID) {
    // An absent pool is ignored, but a live pool raises FrameworkError for an object id it does
    // not know.
    if (Pool* pool = GetPoolOrDefault(poolID)) pool->Recycle(objectID);
}

void PoolManageImpl::Recycle(std::uint64_t objectID) {
    // A snapshot: a recycle hook may create or destroy pools.
    std::vector<engine::Ref<Pool>> pools;
    pools.reserve(Pools.Count());
    for (const auto& entry : Pools) pools.push_back(entry.value);
    for (const auto& ref : pools) {
        // Resolved only when its turn comes, so a pool destroyed since the snapshot is skipped.
        Pool* pool = ref.Get();
        if (pool && pool->ContainsObject(objectID)) {
            pool->Recycle(objectID);
            // Object ids are counted across all pools, so no other pool needs asking.
            return;
        }
    }
}

}  // namespace MorvanePool
