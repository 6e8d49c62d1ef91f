/*
 * Hands out scene objects and takes them back, parking pooled ones for reuse and destroying the
 * temporary ones that are made when nothing suitable is parked. An item's list node moves between
 * parkedNodes_ and AliveObjects by splicing, while PooledItems is the separate stack of items
 * ready to be taken. The instance id changes on every take and return, so an ItemReference can
 * tell that its use is over. Items hold a shared anchor to their pool, which the destructor nulls.
 */
#include "core/pool/ObjectPool.h"

#include <charconv>
#include <iterator>
#include <string_view>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/scene/SceneObject.h"

namespace Varnel::Base {

namespace {
// Ids only grow; after about two billion uses the counter wraps, skipping 0, which names no use.
std::int32_t NextId(std::int32_t& counter) {
    // Added as unsigned because signed overflow is undefined: 2147483647 is followed by
    // -2147483648.
    counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
    if (counter == 0) counter = 1;
    return counter;
}

// Items change names whenever they go in and out: written in place, with no text made for it.
void Rename(engine::Transform* t, std::string_view prefix, std::int32_t id, std::string_view suffix = {}) {
    if (!t) return;
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
    t->gameObject()->setNameParts(prefix, suffix, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// The quaternion constructor takes w first, so this is the identity.
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

// ---- ItemReference ----

bool ObjectPool::ItemReference::IsAlive() const {
    // A reference made with id 7 goes dead once the item is returned and gets id 8, even though
    // the item itself still exists and may be in use again.
    return _ObjectInstanceId != 0 && MyItem && MyItem->InstanceId == _ObjectInstanceId;
}

// ---- ObjectPoolItem ----

ObjectPool::ObjectPoolItem::ObjectPoolItem(ObjectPool* pool) : MyPool(pool ? pool->anchor_ : nullptr), Active(true) {}

void ObjectPool::ObjectPoolItem::ReturnToPool(bool disableAndMove) {
    if (!Active) {
        Log::WriteError("ReturnToPool called for inactive item " + std::to_string(Id) + " " +
                        Tools::getFullPath(MyTransform.Get()));
        return;
    }
    // Cleared before the pool is called, so a second return of the same use stops at the error
    // above.
    Active = false;
    if (ObjectPool* pool = Pool()) {
        pool->ReturnToPool(*this, disableAndMove);
        return;
    }
    // Its pool is gone: nothing would ever take the object again.
    Log::WriteError("ReturnToPool called for item " + std::to_string(Id) + " whose pool is gone " +
                    Tools::getFullPath(MyTransform.Get()));
    if (engine::Transform* t = MyTransform.Get()) Tools::Destroy(t->gameObject());
}

bool ObjectPool::ObjectPoolItem::FixPositionInPool() {
    ObjectPool* pool = Pool();
    engine::Transform* t = MyTransform.Get();
    // False means that nothing was sorted: the item is inactive, its pool is gone or its object
    // has been destroyed.
    if (!Active || !pool || !t) return false;
    pool->FixItemPositiondInList(*this, t->position());
    return true;
}

// Forgets the node without erasing it from a list, so it suits only a pool that is about to empty
// its lists itself.
void ObjectPool::ObjectPoolItem::Clear() {
    hasNode_ = false;
    inAlive_ = false;
    MyPool.reset();
}

// ---- ObjectPool ----

ObjectPool::ObjectPool(std::string name, int initialCapacity)
    : Name(std::move(name)), anchor_(std::make_shared<ObjectPool*>(this)) {
    // A negative capacity would turn into a huge unsigned size, so it counts as 0.
    PooledItems.reserve(static_cast<std::size_t>(initialCapacity > 0 ? initialCapacity : 0));
    if (Name.empty()) Log::WriteError("no name given for pool");
}

ObjectPool::ObjectPool(engine::Transform* objectTemplate, std::string name, int initialCapacity)
    : ObjectPool(std::move(name), initialCapacity) {
    if (!objectTemplate)
        Log::WriteError("no template given for pool " + Name);
    else
        SetTemplate(objectTemplate);
}

// All items share the anchor, so this one write tells every surviving item that the pool is gone.
// It destroys no scene objects; Clear does that.
ObjectPool::~ObjectPool() { *anchor_ = nullptr; }

void ObjectPool::SetTemplate(engine::Transform* objectTemplate) {
    if (!objectTemplate) return;
    Template = objectTemplate;
    TemplateSet = true;
    const std::string& base = objectTemplate->gameObject()->name();
    NamePooled = base + NameSuffixPooled;
    NamePooledActive = base + NameSuffixPooledActive;
    NameNotPooledActive = base + NameSuffixNotPooledActive;
}

// Gives each item its own spot: with a default position of (0, -100, 0) and an offset of (2, 0,
// 0), item 3 parks at (6, -100, 0).
glm::vec3 ObjectPool::ParkingPosition(std::int32_t id) const {
    return DefaultPosition + DefaultPositionOffsetPerItem * static_cast<float>(id);
}

std::int32_t ObjectPool::NextInstanceId() { return NextId(InstanceIdCounter); }

// The new item gets its node in parkedNodes_ at once, whether it is pooled or not. A caller that
// then fails to make the object must call DropNode, or the list keeps an empty item.
ObjectPool::ItemPtr ObjectPool::NewItem(bool pooled) {
    auto item = std::make_shared<ObjectPoolItem>(this);
    item->Pooled = pooled;
    item->Id = NextId(ObjectIdCounter);
    parkedNodes_.push_back(item);
    item->MyNode = std::prev(parkedNodes_.end());
    item->hasNode_ = true;
    return item;
}

// Erases the node from the list that inAlive_ names, so that flag must always match the list the
// node is really in.
void ObjectPool::DropNode(ObjectPoolItem& item) {
    if (!item.hasNode_) return;
    const ItemPtr keep = *item.MyNode;  // the node may hold the last reference
    (item.inAlive_ ? AliveObjects : parkedNodes_).erase(item.MyNode);
    item.hasNode_ = false;
    item.inAlive_ = false;
}

// Puts the item last in AliveObjects from any state: without a node, parked, or already alive.
// Splicing keeps iterators valid, so MyNode is set only when a new node is made.
void ObjectPool::LinkAlive(ObjectPoolItem& item) {
    if (!item.hasNode_) {
        AliveObjects.push_back(item.shared_from_this());
        item.MyNode = std::prev(AliveObjects.end());
        item.hasNode_ = true;
    } else if (!item.inAlive_) {
        AliveObjects.splice(AliveObjects.end(), parkedNodes_, item.MyNode);
    } else {
        AliveObjects.splice(AliveObjects.end(), AliveObjects, item.MyNode);
    }
    item.inAlive_ = true;
}

// Moves the node back to parkedNodes_ instead of erasing it, so a pooled item can go out and in
// without a new node. False means that the item was not alive.
bool ObjectPool::UnlinkAlive(ObjectPoolItem& item) {
    if (!item.hasNode_ || !item.inAlive_) return false;
    parkedNodes_.splice(parkedNodes_.end(), AliveObjects, item.MyNode);
    item.inAlive_ = false;
    return true;
}

// Takes the item parked last. Items whose object has been destroyed are logged and dropped on the
// way, so null means that no usable item is left.
ObjectPool::ItemPtr ObjectPool::PopParked() {
    while (!PooledItems.empty()) {
        ItemPtr item = std::move(PooledItems.back());
        PooledItems.pop_back();
        item->parked_ = false;
        if (item->MyTransform) return item;
        Log::WriteError("pooled object destroyed outside its pool id " + std::to_string(item->Id) + " pool " + Name);
        DropNode(*item);
    }
    return nullptr;
}

// Makes an item with Pooled unset, which ReturnToPool will destroy instead of parking. The item
// comes first because its id decides the position and the name. The caller still has to give it an
// instance id and link it as alive.
ObjectPool::ItemPtr ObjectPool::MakeTemporary(engine::Transform& objectTemplate, const std::string& activeNamePrefix,
                                              std::int32_t type) {
    ItemPtr item = NewItem(false);
    item->MyType = type;
    engine::SceneObject* object = engine::SceneObject::Instantiate(*objectTemplate.gameObject(), ParkingPosition(item->Id),
                                                                   kNoRotation, DefaultParent.Get());
    if (!object) {
        DropNode(*item);
        return nullptr;
    }
    item->MyTransform = object->transform();
    ++CountInstantiated;
    Rename(object->transform(), activeNamePrefix, item->Id);
    return item;
}

// Prefers a parked item and falls back to a new temporary one; null comes back when there is no
// template or it can't be instantiated. The enable flag acts on parked objects only.
ObjectPool::ItemPtr ObjectPool::TakeItem(bool enable) {
    ItemPtr item = PopParked();
    if (item) {
        if (enable) item->MyTransform->gameObject()->SetActive(true);
        ++CountTakenFromPool;
        Rename(item->MyTransform.Get(), NamePooledActive, item->Id);
    } else {
        engine::Transform* objectTemplate = Template.Get();
        if (!objectTemplate) {
            Log::WriteError("no template set for pool " + Name);
            return nullptr;
        }
        item = MakeTemporary(*objectTemplate, NameNotPooledActive, 0);
        if (!item) return nullptr;
    }
    item->SetInstanceId(NextInstanceId());
    LinkAlive(*item);
    item->Active = true;
    return item;
}

ObjectPool::ItemReference ObjectPool::TakeItemReference(bool enable) {
    ItemPtr item = TakeItem(enable);
    if (!item) return {};
    // Read before the move below, since the order in which the arguments are evaluated is not
    // fixed.
    const std::int32_t id = item->InstanceId;
    return ItemReference(id, std::move(item));
}

ObjectPool::ItemPtr ObjectPool::TakeItem(std::int32_t type, engine::Transform* objectTemplate, bool enable) {
    // Runs from the newest entry to the oldest, so erasing entry i leaves the indices still to be
    // visited unchanged. With parked types 1, 2, 1, 3 and type 1 wanted, entry 2 is taken.
    for (std::size_t i = PooledItems.size(); i-- > 0;) {
        if (PooledItems[i]->MyType != type) continue;
        // Copied before the erase, which destroys the vector's own pointer.
        ItemPtr item = PooledItems[i];
        PooledItems.erase(PooledItems.begin() + static_cast<std::ptrdiff_t>(i));
        item->parked_ = false;
        if (!item->MyTransform) {
            Log::WriteError("pooled object destroyed outside its pool id " + std::to_string(item->Id) + " pool " + Name);
            DropNode(*item);
            continue;
        }
        if (enable) item->MyTransform->gameObject()->SetActive(true);
        ++CountTakenFromPool;
        Rename(item->MyTransform.Get(), item->OriginalName, item->Id, NameSuffixPooledActive);
        LinkAlive(*item);
        item->Active = true;
        item->SetInstanceId(NextInstanceId());
        return item;
    }
    // With nothing of this type parked, a null template gives null without an error, unlike the
    // untyped overload.
    if (!objectTemplate) return nullptr;
    const std::string templateName = objectTemplate->gameObject()->name();
    ItemPtr item = MakeTemporary(*objectTemplate, templateName + NameSuffixNotPooledActive, type);
    if (!item) return nullptr;
    item->OriginalName = templateName;
    item->SetInstanceId(NextInstanceId());
    LinkAlive(*item);
    item->Active = true;
    return item;
}

ObjectPool::ItemPtr ObjectPool::AddItemToPool(bool disableAndMove) {
    engine::Transform* objectTemplate = Template.Get();
    if (!objectTemplate) {
        Log::WriteError("no template set for pool " + Name);
        return nullptr;
    }
    engine::SceneObject* object = engine::SceneObject::Instantiate(*objectTemplate->gameObject(), DefaultPosition,
                                                                   kNoRotation, DefaultParent.Get());
    if (!object) return nullptr;
    // Made only after the object exists, so a failed instantiation leaves no node behind.
    ItemPtr item = NewItem(true);
    item->InstanceId = NextInstanceId();
    item->MyTransform = object->transform();
    if (disableAndMove) {
        object->SetActive(false);
        object->transform()->SetPositionAndRotation(ParkingPosition(item->Id), kNoRotation);
    }
    Rename(object->transform(), NamePooled, item->Id);
    PooledItems.push_back(item);
    item->parked_ = true;
    return item;
}

ObjectPool::ItemPtr ObjectPool::AddItemToPool(engine::Transform* instance, std::int32_t type, bool disableAndMove) {
    if (!instance) {
        Log::WriteError("AddItemToPool called without an object for pool " + Name);
        return nullptr;
    }
    ItemPtr item = NewItem(true);
    item->InstanceId = NextInstanceId();
    item->MyType = type;
    item->MyTransform = instance;
    // Saved before the rename: the typed TakeItem builds its active names from this text, and
    // suffixes would otherwise pile up.
    item->OriginalName = instance->gameObject()->name();
    if (disableAndMove) {
        instance->gameObject()->SetActive(false);
        instance->SetPositionAndRotation(ParkingPosition(item->Id), kNoRotation);
    }
    Rename(instance, item->OriginalName, item->Id, NameSuffixPooled);
    PooledItems.push_back(item);
    item->parked_ = true;
    return item;
}

void ObjectPool::ReturnToPool(ObjectPoolItem& item, bool disable) {
    // The node of a foreign item lives in another pool's lists, and splicing it into these would
    // corrupt both.
    if (item.Pool() != this) {
        Log::WriteError("ReturnToPool called on pool " + Name + " for an item of another pool id " +
                        std::to_string(item.Id));
        return;
    }
    const ItemPtr keep = item.shared_from_this();  // its node may hold the last reference
    // Ends the references to this use before the item can be handed out again.
    item.SetInstanceId(NextInstanceId());
    engine::Transform* t = item.MyTransform.Get();
    if (t) {
        t->SetParent(DefaultParent.Get(), true);
        if (disable) t->gameObject()->SetActive(false);
    }
    if (!UnlinkAlive(item))
        Log::WriteError("nothing removed from AliveObjects id " + std::to_string(item.Id) + " instanceId " +
                        std::to_string(item.InstanceId));
    if (item.Pooled) {
        if (item.parked_) return;  // parked already: a second entry would hand it out twice
        // The object was destroyed while it was out, so the item is forgotten rather than parked
        // empty.
        if (!t) {
            DropNode(item);
            return;
        }
        PooledItems.push_back(keep);
        item.parked_ = true;
        t->SetPositionAndRotation(ParkingPosition(item.Id), kNoRotation);
        ++CountReturnedToPool;
        Rename(t, NamePooled, item.Id);
        return;
    }
    // A temporary item is never parked: its node goes and its object is destroyed.
    item.correctlyDestroyed = 1;
    ++CountInstantiatedDestroyed;
    DropNode(item);
    if (t) Tools::Destroy(t->gameObject());
}

// Keeps AliveObjects in rising z, provided that the other items are already in order. It walks
// from the back to the first other item that lies no further than pos and goes right behind it:
// with others at 10, 20 and 30, an item at 25 lands between 20 and 30. Items without an object are
// passed over.
void ObjectPool::FixItemPositiondInList(ObjectPoolItem& item, glm::vec3 pos) {
    if (AliveObjects.size() < 2 || !item.hasNode_ || !item.inAlive_) return;
    for (auto it = AliveObjects.end(); it != AliveObjects.begin();) {
        --it;
        const ObjectPoolItem* other = it->get();
        if (other == &item) continue;
        const engine::Transform* t = other->MyTransform.Get();
        if (!t || t->position().z > pos.z) continue;
        // If the item already stands there, this splice changes nothing.
        AliveObjects.splice(std::next(it), AliveObjects, item.MyNode);
        return;
    }
    // Every other object lies further: the item goes first.
    if (AliveObjects.front().get() != &item) AliveObjects.splice(AliveObjects.begin(), AliveObjects, item.MyNode);
}

// Only makes room in the vector; no objects are created.
void ObjectPool::ReservePoolSize(int capacity) {
    if (capacity > 0) PooledItems.reserve(static_cast<std::size_t>(capacity));
}

void ObjectPool::Clear() {
    while (!AliveObjects.empty()) {
        // Holds the item through the loop body, since pop_back may release the last other
        // reference.
        const ItemPtr item = AliveObjects.back();
        item->correctlyDestroyed = 1;
        if (engine::Transform* t = item->MyTransform.Get()) Tools::Destroy(t->gameObject());
        item->hasNode_ = false;
        item->inAlive_ = false;
        AliveObjects.pop_back();
    }
    for (auto it = PooledItems.rbegin(); it != PooledItems.rend(); ++it) {
        ObjectPoolItem& item = **it;
        item.correctlyDestroyed = 1;
        if (engine::Transform* t = item.MyTransform.Get()) Tools::Destroy(t->gameObject());
        item.parked_ = false;
        // Resets the node flags while the nodes still exist; parkedNodes_ frees them after the
        // loop, and an item held elsewhere must not use its node again.
        item.Clear();
    }
    PooledItems.clear();
    parkedNodes_.clear();
}

// Clears first because the destructor leaves the scene objects standing. An empty pointer is
// accepted.
void ObjectPool::Destroy(std::unique_ptr<ObjectPool>& pool) {
    if (pool) pool->Clear();
    pool.reset();
}

}  // namespace Varnel::Base
