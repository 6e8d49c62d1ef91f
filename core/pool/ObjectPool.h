#pragma once
// Reusable scene objects made from one template. A take reuses the most recently parked object, or
// makes a temporary one that is destroyed again when it comes back. Every take and every return
// gives the item a new instance id (its generation), so an ItemReference made for one use reads dead
// once that use ends, even after the same item is taken again.
//
// Taken items sit in AliveObjects (take order unless users re-sort it by z with FixPositionInPool).
// Each item's list node is made once with the item and moved between the pool's lists, never
// reallocated. Item records are shared: a reference keeps its record readable after the pool let
// go of it, so a liveness test never touches freed memory; the scene object itself is held by
// handle and may be gone. A parked item whose object was destroyed behind the pool's back is dropped
// instead of handed out. Main thread only.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Varnel::Base {

class ObjectPool {
public:
    class ObjectPoolItem;
    using ItemPtr = std::shared_ptr<ObjectPoolItem>;
    using AliveList = std::list<ItemPtr>;

    // The generation of one use of an item: two words, liveness is one comparison.
    struct ItemReference {
        ItemReference() = default;
        ItemReference(std::int32_t objectInstanceId, ItemPtr item)
            : _ObjectInstanceId(objectInstanceId), MyItem(std::move(item)) {}

        // Neither returned nor taken again since the reference was made.
        bool IsAlive() const;
        // Set at all (id not 0), alive or not.
        bool IsValid() const { return _ObjectInstanceId != 0; }
        // The item while alive, else none.
        ItemPtr Item() const { return IsAlive() ? MyItem : nullptr; }
        std::int32_t ObjectInstanceId() const { return _ObjectInstanceId; }

        std::int32_t _ObjectInstanceId = 0;
        ItemPtr MyItem;
    };

    class ObjectPoolItem : public std::enable_shared_from_this<ObjectPoolItem> {
    public:
        explicit ObjectPoolItem(ObjectPool* pool);

        engine::Transform* GetTransform() const { return MyTransform.Get(); }
        bool IsPooled() const { return Pooled; }
        bool IsActive() const { return Active; }
        std::int32_t Type() const { return MyType; }
        // None once the pool let go of the item (Clear) or is gone.
        ObjectPool* Pool() const { return MyPool ? *MyPool : nullptr; }
        ItemReference GetReference() { return ItemReference(InstanceId, shared_from_this()); }

        // The normal way back: once per take; a second call logs and does nothing.
        void ReturnToPool(bool disableAndMove);
        // Keeps AliveObjects in ascending z after the object was placed; false when not taken.
        bool FixPositionInPool();
        void SetInstanceId(std::int32_t instanceId) {
            InstanceIdOld = InstanceId;
            InstanceId = instanceId;
        }

        std::shared_ptr<ObjectPool*> MyPool;  // the pool's anchor; reads none once the pool is gone
        bool Pooled = false;
        bool Active = false;
        std::int32_t Id = 0;
        std::int32_t InstanceId = 0;
        std::int32_t InstanceIdOld = 0;
        std::int32_t MyType = 0;
        std::string OriginalName;
        engine::Ref<engine::Transform> MyTransform;
        std::uint8_t correctlyDestroyed = 0;

    private:
        friend class ObjectPool;
        void Clear();

        AliveList::iterator MyNode;  // in AliveObjects while taken, in the pool's parked nodes otherwise
        bool hasNode_ = false;
        bool inAlive_ = false;
        bool parked_ = false;  // in the free list
    };

    static constexpr const char* NameSuffixPooled = "(pooled) id ";
    static constexpr const char* NameSuffixPooledActive = "(pooled - active) id ";
    static constexpr const char* NameSuffixNotPooledActive = "(not pooled - active) id ";

    ObjectPool(engine::Transform* objectTemplate, std::string name, int initialCapacity);
    ObjectPool(std::string name, int initialCapacity);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    void SetTemplate(engine::Transform* objectTemplate);
    // Never fails while a template is set: an empty pool makes a temporary object. Without one it
    // logs and answers none.
    ItemPtr TakeItem(bool enable);
    ItemReference TakeItemReference(bool enable);
    // The typed take: the latest parked item of `type`, else a temporary one from `objectTemplate`
    // (none without one).
    ItemPtr TakeItem(std::int32_t type, engine::Transform* objectTemplate, bool enable);
    ItemPtr AddItemToPool(bool disableAndMove);
    // Adopts an existing object without copying or re-parenting it.
    ItemPtr AddItemToPool(engine::Transform* instance, std::int32_t type, bool disableAndMove);
    void FixItemPositiondInList(ObjectPoolItem& item, glm::vec3 pos);
    // The pool's side of a return, which does not touch Active; users normally return through the
    // item (the flight mode's coins come back this way after an IsAlive test). An item that is
    // already parked is not parked a second time.
    void ReturnToPool(ObjectPoolItem& item, bool disable);
    void ReservePoolSize(int capacity);
    // Destroys every object the pool knows, taken or parked; counters and template stay.
    void Clear();
    static void Destroy(std::unique_ptr<ObjectPool>& pool);
    int Capacity() const { return static_cast<int>(PooledItems.capacity()); }
    int CountAvailable() const { return static_cast<int>(PooledItems.size()); }
    void CheckForDuplicatesAndDestroyed(std::int32_t) {}

    // Reads none once the pool is destroyed: for holders that may outlive it.
    std::shared_ptr<ObjectPool*> Anchor() const { return anchor_; }

    // Parking position of the item numbered `id`.
    glm::vec3 ParkingPosition(std::int32_t id) const;

    // For walking (the magnet walks it from the front and stops early); only the pool adds, removes
    // or moves its nodes, since every item keeps its own node.
    AliveList AliveObjects;
    engine::Ref<engine::Transform> Template;
    bool TemplateSet = false;
    std::string Name;
    std::int32_t CountInstantiated = 0;
    std::int32_t CountTakenFromPool = 0;
    std::int32_t CountReturnedToPool = 0;
    std::int32_t CountInstantiatedDestroyed = 0;
    glm::vec3 DefaultPosition{0.0f};
    glm::vec3 DefaultPositionOffsetPerItem{0.0f};
    engine::Ref<engine::Transform> DefaultParent;

private:
    friend class ObjectPoolItem;
    ItemPtr NewItem(bool pooled);
    ItemPtr MakeTemporary(engine::Transform& objectTemplate, const std::string& activeNamePrefix, std::int32_t type);
    std::int32_t NextInstanceId();
    ItemPtr PopParked();
    void LinkAlive(ObjectPoolItem& item);
    bool UnlinkAlive(ObjectPoolItem& item);
    void DropNode(ObjectPoolItem& item);

    std::vector<ItemPtr> PooledItems;  // the free list, a stack: the warmest object goes out first
    AliveList parkedNodes_;            // nodes of parked items, spliced back into AliveObjects on take
    std::string NamePooled;
    std::string NamePooledActive;
    std::string NameNotPooledActive;
    std::int32_t ObjectIdCounter = 0;
    std::int32_t InstanceIdCounter = 0;
    std::shared_ptr<ObjectPool*> anchor_;
};

}  // namespace Varnel::Base
