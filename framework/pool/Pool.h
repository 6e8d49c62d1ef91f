#pragma once
// One pool of reusable objects, a scene component. Pool ids and object ids each count up from 1
// across every pool of the process and are never reused. An object is either idle (on the stack,
// the last given back handed out first) or handed out; the pool knows both kinds by object id.
// Its factory makes scene components (PoolObjectRef::Of). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/common/Errors.h"
#include "framework/common/SlotMap.h"
#include "framework/common/TypeName.h"
#include "framework/pool/IPoolObject.h"
#include "framework/pool/PoolObjectRef.h"

namespace MorvanePool {

class Pool : public engine::Component {
public:
    using Factory = std::function<PoolObjectRef()>;

    // A pool on a new scene object (kept across scene loads when asked); PoolManager registers it.
    static Pool* Create(Factory createFunc, std::uint64_t poolID, const std::string& name, bool neverDestroyInLoad);
    static std::uint64_t NextPoolID() { return ++poolIdCounter_; }

    // The last idle object woken up, or a new one (created, then woken).
    IPoolObject* GetPoolObject();
    // TypeMismatchError when the handed-out object is not a T.
    template <class T>
    T* GetPoolObjectAs() {
        IPoolObject* object = GetPoolObject();
        auto* typed = dynamic_cast<T*>(object);
        if (!typed) throw MorvaneUtils::TypeMismatchError("pool object is not a " + MorvaneUtils::FullTypeNameOf<T>());
        return typed;
    }
    // Tops the idle objects up to `count`; handed-out objects do not count.
    void Preload(int count);
    // Forgets the idle objects and destroys their scene objects; handed-out objects stay known.
    void ReleaseIdlesObjects();

    bool IsCreateFromThisPool(const IPoolObject* poolObject) const;
    bool ContainsObject(std::uint64_t objectID) const { return Map.Contains(objectID); }
    std::vector<std::uint64_t> GetIdleIDs() const;
    int GetIdleCount() const { return static_cast<int>(IdleIDs.Count()); }
    bool IsIdle(std::uint64_t objectID) const { return IdleIDs.Contains(objectID); }
    // Every object the pool made and still knows, idle or handed out, in map order.
    std::vector<std::pair<std::uint64_t, IPoolObject*>> MapEnumerator() const;
    void GetStatus(int& total, int& busyCount) const;

    std::uint64_t PoolID() const { return poolId_; }
    bool IsNeverDestroyInLoad() const { return isNeverDestroyInLoad_; }

    // Gives an object back. A second give-back does nothing.
    void Recycle(IPoolObject* poolObject);
    // FrameworkError "回收失败，池对象：ObjectID:{0} 不属于池{1}" for an id this pool never made.
    void Recycle(std::uint64_t objectID);

    void OnDestroy() override;

private:
    PoolObjectRef NewObject(bool busy);
    void PushIdle(std::uint64_t objectID, PoolObjectRef object);
    std::string TextForm() const;

    static inline std::uint64_t poolIdCounter_ = 0;
    static inline std::uint64_t objectIdCounter_ = 0;

    Factory CreateFunc;
    std::uint64_t poolId_ = 0;
    // Each idle object with its id, so a destroyed one can still be taken off IdleIDs.
    std::vector<std::pair<std::uint64_t, PoolObjectRef>> IdleObjects;
    MorvaneUtils::SlotSet<std::uint64_t> IdleIDs;
    MorvaneUtils::SlotMap<std::uint64_t, PoolObjectRef> Map;
    bool isNeverDestroyInLoad_ = false;
};

}  // namespace MorvanePool
