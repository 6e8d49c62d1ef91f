/*
 * Makes scene components through a factory, hands them out and takes them back for reuse. Map
 * knows the objects by id, while the IdleObjects stack and the IdleIDs set describe the idle ones
 * and have to change together. A hand-out pops the stack or falls through to NewObject, then runs
 * the wake-up hook. A give-back runs one hook, pushes the object, then runs the other. Hooks may
 * destroy objects, so handles are resolved again after a hook has run.
 */
#include "framework/pool/Pool.h"

#include "engine/scene/SceneObject.h"
#include "framework/pool/PoolManager.h"

namespace MorvanePool {

Pool* Pool::Create(Factory createFunc, std::uint64_t poolID, const std::string& name, bool neverDestroyInLoad) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    Pool* pool = object->AddComponent<Pool>();
    pool->CreateFunc = std::move(createFunc);
    pool->poolId_ = poolID;
    pool->isNeverDestroyInLoad_ = neverDestroyInLoad;
    if (neverDestroyInLoad) engine::SceneObject::DontDestroyOnLoad(object);
    return pool;
}

PoolObjectRef Pool::NewObject(bool busy) {
    if (!CreateFunc) throw MorvaneUtils::InvalidOperationError(TextForm() + " has no factory");
    PoolObjectRef made = CreateFunc();
    IPoolObject* object = made.Get();
    if (!object) throw MorvaneUtils::NullEntryError(TextForm() + ": the factory made no object");
    const std::uint64_t objectId = ++objectIdCounter_;
    // The ids go in before the creation hook runs, so the hook can already read them.
    object->SetPoolObjectOperation({objectId, poolId_});
    Map.InsertOrAssign(objectId, made);
    // A preloaded object is already idle when its creation hook runs; one made for a hand-out
    // never enters the stack here.
    if (!busy) PushIdle(objectId, made);
    object->OnPoolObjectCreate();
    // The component is looked up afresh because the creation hook may have destroyed it.
    if (isNeverDestroyInLoad_)
        if (engine::Component* component = made.LiveComponent())
            engine::SceneObject::DontDestroyOnLoad(component->gameObject());
    return made;
}

void Pool::PushIdle(std::uint64_t objectID, PoolObjectRef object) {
    IdleObjects.emplace_back(objectID, std::move(object));
    IdleIDs.Add(objectID);
}

IPoolObject* Pool::GetPoolObject() {
    if (!IdleObjects.empty()) {
        auto [objectId, ref] = std::move(IdleObjects.back());
        IdleObjects.pop_back();
        IdleIDs.Remove(objectId);
        // Empty when the scene destroyed the component while it lay idle; the entry is then
        // dropped and a new object is made below.
        if (IPoolObject* object = ref.Get()) {
            object->OnPoolObjectWakeUp();
            return object;
        }
    }
    PoolObjectRef made = NewObject(true);
    IPoolObject* object = made.Get();
    // The creation hook may have destroyed its own object.
    if (object) object->OnPoolObjectWakeUp();
    return object;
}

void Pool::Preload(int count) {
    // With count 5 and 2 idle, 3 are made; with 8 idle the result is -3 and the loop does not run.
    const int missing = count - GetIdleCount();
    for (int i = 0; i < missing; ++i) NewObject(false);
}

void Pool::ReleaseIdlesObjects() {
    IdleIDs.Clear();
    // The loop works on a local list, so changes to IdleObjects during destruction cannot disturb
    // it.
    auto idle = std::move(IdleObjects);
    IdleObjects.clear();
    while (!idle.empty()) {
        auto [objectId, ref] = std::move(idle.back());
        idle.pop_back();
        if (!ref.Get()) continue;
        Map.Remove(objectId);
        if (engine::Component* component = ref.LiveComponent()) engine::SceneObject::Destroy(component->gameObject());
    }
}

bool Pool::IsCreateFromThisPool(const IPoolObject* poolObject) const {
    return poolObject && poolObject->PoolObjectOperation().PoolID == poolId_;
}

std::vector<std::uint64_t> Pool::GetIdleIDs() const { return {IdleIDs.begin(), IdleIDs.end()}; }

std::vector<std::pair<std::uint64_t, IPoolObject*>> Pool::MapEnumerator() const {
    std::vector<std::pair<std::uint64_t, IPoolObject*>> out;
    out.reserve(Map.Count());
    // An object whose component was destroyed appears as its id with nullptr.
    for (const auto& entry : Map) out.emplace_back(entry.key, entry.value.Get());
    return out;
}

// IsBusy looks the pool up in the registry, so counting live objects needs this pool to be
// registered; otherwise KeyNotFoundError comes out.
void Pool::GetStatus(int& total, int& busyCount) const {
    total = static_cast<int>(Map.Count());
    busyCount = 0;
    for (const auto& entry : Map)
        if (IPoolObject* object = entry.value.Get(); object && object->PoolObjectOperation().IsBusy()) ++busyCount;
}

void Pool::Recycle(IPoolObject* poolObject) {
    // Pools only ever make components; anything else cannot have come from one.
    PoolObjectRef ref = PoolObjectRef::Borrow(poolObject);
    if (!ref.Get()) return;
    const std::uint64_t objectId = poolObject->PoolObjectOperation().ObjectID;
    // Checked before the hooks, so a second give-back runs neither of them.
    if (IdleIDs.Contains(objectId)) return;
    // This hook still sees the object as handed out; the one after PushIdle sees it as idle.
    poolObject->OnPoolObjectBeforeRecycle();
    PushIdle(objectId, std::move(ref));
    poolObject->OnPoolObjectAfterRecycle();
}

void Pool::Recycle(std::uint64_t objectID) {
    const PoolObjectRef* entry = Map.Find(objectID);
    if (!entry)
        throw MorvaneUtils::FrameworkError("回收失败，池对象：ObjectID:" + std::to_string(objectID) + " 不属于池" +
                                           TextForm());
    IPoolObject* object = entry->Get();
    if (!object) {
        // The scene destroyed the object, so there is nothing to push and its entry is forgotten.
        Map.Remove(objectID);
        return;
    }
    Recycle(object);
}

std::string Pool::TextForm() const {
    // A component is known by its scene object's name, as in every engine log line.
    const std::string objectName = gameObject() ? gameObject()->name() : std::string("null");
    return objectName + " (" + MorvaneUtils::FullTypeNameOf<Pool>() + ")";
}

void Pool::OnDestroy() {
    CreateFunc = nullptr;
    // Only handles are dropped here; the pooled scene objects are not destroyed.
    Map.Clear();
    IdleObjects.clear();
    IdleIDs.Clear();
    PoolManager::RemovePool(poolId_);
}

}  // namespace MorvanePool
