/*
 * Keeps the process-wide directory of entities: a map from id to entity pointer, plus groups of
 * ids by tag and by concrete type. GenerateEntityOf draws an id, gives the entity its handle and
 * registers it; Release later finds the same groups again from the tags and type held in that
 * handle. The registry itself is a component on a scene object, created when Instance first finds
 * none.
 */
#include "framework/entity/ESContextImpl.h"

#include <mutex>

#include "engine/core/Ref.h"
#include "framework/entity/ESContext.h"

namespace MorvaneEntitySystem {
namespace {
engine::Ref<ESContextImpl> instance;
std::recursive_mutex creationLock;
// Class-wide, so ids stay unique across re-created registries.
std::int64_t idCounter = 0;
}  // namespace

ESContextImpl& ESContextImpl::Instance() {
    if (ESContextImpl* context = instance.Get()) return *context;
    return Create();
}

ESContextImpl& ESContextImpl::Create() {
    std::lock_guard lock(creationLock);
    // Checked again under the lock, as another thread may have created the registry between the
    // check in Instance and this point.
    if (ESContextImpl* context = instance.Get()) return *context;
    engine::SceneObject* object = engine::SceneObject::Create("ESContext");
    auto* context = object->AddComponent<ESContextImpl>();
    instance = context;
    engine::SceneObject::DontDestroyOnLoad(object);
    return *context;
}

bool ESContextImpl::HasInstance() { return static_cast<bool>(instance); }

EntityOperationHandle ESContextImpl::GenerateEntityOf(IEntity* entity, TagArray tags) {
    if (!entity) throw MorvaneUtils::NullEntryError("ESContext.GenerateEntity: no entity");
    // Names the object's dynamic type, so the entity is grouped under its concrete class. Inside a
    // base class constructor that would still be the base.
    const std::type_info& type = typeid(*entity);
    const std::int64_t id = ++idCounter;
    EntityOperationHandle handle(id, &type, std::move(tags));
    // The handle is set before Register, whose last step calls OnEntityAdded, so a listener meets
    // an entity that has already been given its handle.
    entity->SetEntityOperation(handle);
    Register(handle, entity);
    return handle;
}

void ESContextImpl::Register(const EntityOperationHandle& operation, IEntity* entity) {
    if (!entity) throw MorvaneUtils::NullEntryError("ESContext.Register: no entity");
    Entities[operation.EntityID()] = entity;
    if (const TagArray& tags = operation.Tags())
        for (const std::string& tag : *tags) GetOrCreateGrouping(tag).Add(operation.EntityID());
    if (operation.EntityType()) GetOrCreateGrouping(*operation.EntityType()).Add(operation.EntityID());
    ESContext::InvokeEntityAdded(entity);
}

void ESContextImpl::Release(const EntityOperationHandle& operation) {
    // An unknown or already released id ends here, so releasing a handle twice leaves the groups
    // alone and does not notify a second time.
    if (Entities.erase(operation.EntityID()) == 0) return;
    if (const TagArray& tags = operation.Tags())
        for (const std::string& tag : *tags) GetOrCreateGrouping(tag).Remove(operation.EntityID());
    if (operation.EntityType()) GetOrCreateGrouping(*operation.EntityType()).Remove(operation.EntityID());
    // Notified last, when the id is already out of the map: a listener that passes it to GetEntity
    // gets a KeyNotFoundError.
    ESContext::InvokeEntityRemoved(operation.EntityID());
}

bool ESContextImpl::IsValid(const EntityOperationHandle& operation) const {
    return Entities.count(operation.EntityID()) != 0;
}

IEntity* ESContextImpl::GetEntity(std::int64_t entityID) const {
    auto it = Entities.find(entityID);
    if (it == Entities.end())
        throw MorvaneUtils::KeyNotFoundError("The given key '" + std::to_string(entityID) +
                                             "' was not present in the dictionary.");
    return it->second;
}

EntityGrouping& ESContextImpl::GetOrCreateGrouping(const std::string& tagName) {
    auto it = TagGroups.find(tagName);
    if (it != TagGroups.end()) return it->second;
    return TagGroups.try_emplace(tagName, *this, tagName).first->second;
}

EntityGrouping& ESContextImpl::GetOrCreateGrouping(const std::type_info& type) {
    // A type_info cannot be copied, so type_index serves as the key; the printed type name is made
    // only when a new group is added.
    auto it = TypeGroups.find(std::type_index(type));
    if (it != TypeGroups.end()) return it->second;
    return TypeGroups.try_emplace(std::type_index(type), *this, MorvaneUtils::FullTypeName(type)).first->second;
}

}  // namespace MorvaneEntitySystem
