/*
 * Answers an object's questions about its own pool by looking its id pair up through PoolManager,
 * so the object holds no pointer to the pool.
 */
#include "framework/pool/PoolObjectOperation.h"

#include "engine/core/Log.h"
#include "framework/pool/PoolManager.h"

namespace MorvanePool {

bool PoolObjectOperation::IsBusy() const {
    if (ObjectID == 0 || PoolID == 0) {
        engine::Log::Error("只有从池中获取的实例才支持IsBusy");
        return false;
    }
    return !PoolManager::GetPool(PoolID)->IsIdle(ObjectID);
}

void PoolObjectOperation::RecycleToPool() const {
    if (ObjectID != 0 && PoolID != 0) PoolManager::Recycle(PoolID, ObjectID);
}

}  // namespace MorvanePool
