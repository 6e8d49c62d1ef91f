/*
 * Keeps the one pool registry behind a handle, building it on demand, and creates pools that are
 * registered before the caller receives them.
 */
#include "framework/pool/PoolManager.h"

#include "engine/scene/SceneObject.h"

namespace MorvanePool {
namespace {
engine::Ref<PoolManageImpl> registry;
}  // namespace

PoolManageImpl& PoolManager::Impl() {
    // A destroyed registry reads as empty, so the next call builds a fresh one without the earlier
    // pools.
    if (PoolManageImpl* impl = registry.Get()) return *impl;
    engine::SceneObject* object = engine::SceneObject::Create("PoolManager");
    auto* impl = object->AddComponent<PoolManageImpl>();
    registry = impl;
    engine::SceneObject::DontDestroyOnLoad(object);
    return *impl;
}

Pool* PoolManager::CreatePool(Pool::Factory createFunc, std::optional<std::string> poolName, bool neverDestroyInLoad) {
    const std::uint64_t poolId = Pool::NextPoolID();
    // Only an absent name gets the default; an empty string is used as given.
    const std::string name = poolName ? *poolName : "Pool-" + std::to_string(poolId);
    Pool* pool = Pool::Create(std::move(createFunc), poolId, name, neverDestroyInLoad);
    AddPool(pool);
    return pool;
}

void PoolManager::RemovePool(std::uint64_t poolID) {
    if (PoolManageImpl* impl = registry.Get()) impl->RemovePool(poolID);
}

}  // namespace MorvanePool
