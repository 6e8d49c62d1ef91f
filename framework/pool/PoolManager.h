#pragma once
// The framework's object pools: reusable objects created once, then handed out and given back.
// Every pool and pooled object has an id; an object carries both, so it gives itself back without
// knowing its pool. Pools are registered in one registry, created on first request without a lock
// as the scene object "PoolManager" kept across scene loads. Distinct from the runner's own
// object pool. Main thread only.
//
//   MorvanePool::Pool* pool = MorvanePool::PoolManager::CreatePool<GoldCupItem>(templateObject,
//                                                                      "Pool-(GoldCupItem)", true);
//   auto* item = pool->GetPoolObjectAs<GoldCupItem>();
//   item->RecycleToPool();
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/common/Errors.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolManageImpl.h"

namespace MorvanePool {

class PoolManager {
public:
    static PoolManageImpl& Impl();

    // A new registered pool whose objects are copies of `templateObject` with their T component
    // (one is added when the copy has none). Without a name the pool is "Pool-" + its id.
    template <class T>
    static Pool* CreatePool(engine::SceneObject* templateObject, std::optional<std::string> poolName,
                            bool neverDestroyInLoad) {
        engine::Ref<engine::SceneObject> source(templateObject);
        return CreatePool(
            [source]() -> PoolObjectRef {
                engine::SceneObject* original = source.Get();
                if (!original) throw MorvaneUtils::NullEntryError("PoolManager: the pool's template object is gone");
                engine::SceneObject* copy = engine::SceneObject::Instantiate(*original);
                T* component = copy->GetComponent<T>();
                if (!component) component = copy->AddComponent<T>();
                return PoolObjectRef::Of(component);
            },
            std::move(poolName), neverDestroyInLoad);
    }
    // The same from any factory.
    static Pool* CreatePool(Pool::Factory createFunc, std::optional<std::string> poolName, bool neverDestroyInLoad);

    // KeyNotFoundError for an id that is not registered.
    static Pool* GetPool(std::uint64_t poolID) { return Impl().GetPool(poolID); }
    static void Recycle(std::uint64_t poolID, std::uint64_t objectID) { Impl().Recycle(poolID, objectID); }

    static void AddPool(Pool* pool) { Impl().AddPool(pool); }
    // Creates no registry: a pool going away with the registry already gone has nothing to leave.
    static void RemovePool(std::uint64_t poolID);
};

}  // namespace MorvanePool
