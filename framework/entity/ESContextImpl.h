#pragma once
// The entity registry's singleton: a component on the scene object "ESContext", kept across
// scene loads. It refers to its entities without owning them; an entity releases its
// registration before it goes away.
#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/common/Errors.h"
#include "framework/common/TypeName.h"
#include "framework/entity/EntityGrouping.h"
#include "framework/entity/EntityOperationHandle.h"
#include "framework/entity/IEntity.h"

namespace MorvaneEntitySystem {

class ESContextImpl : public engine::Component {
public:
    // The singleton, created on first use; HasInstance never creates it.
    static ESContextImpl& Instance();
    static bool HasInstance();

    // Registers under a new id, grouped by the entity's concrete (dynamic) type.
    template <class T>
    EntityOperationHandle GenerateEntity(T* entity, TagArray tags) {
        return GenerateEntityOf(entity, std::move(tags));
    }
    void Register(const EntityOperationHandle& operation, IEntity* entity);
    // Does nothing, and calls back nothing, when nothing is registered under the id.
    void Release(const EntityOperationHandle& operation);
    bool IsValid(const EntityOperationHandle& operation) const;
    // KeyNotFoundError when nothing is registered under the id.
    IEntity* GetEntity(std::int64_t entityID) const;

    EntityGrouping& GetOrCreateGrouping(const std::string& tagName);
    EntityGrouping& GetOrCreateGrouping(const std::type_info& type);

    // The first entity whose concrete type is exactly T (a subclass of T is not found).
    template <class T>
    T* GetFirstEntityAs() {
        IEntity* entity = GetOrCreateGrouping(typeid(T)).First();
        auto* typed = dynamic_cast<T*>(entity);
        if (!typed) throw MorvaneUtils::TypeMismatchError("entity is not a " + MorvaneUtils::FullTypeNameOf<T>());
        return typed;
    }

    // A new scene object named after T with a T world on it; the world sets itself up (systems
    // awake, registered as an entity) while it is added.
    template <class T>
    T* CreateWorld(bool running) {
        engine::SceneObject* object = engine::SceneObject::Create(MorvaneUtils::ShortTypeNameOf<T>());
        T* world = object->AddComponent<T>();
        if (running) world->StartRunning();
        return world;
    }

private:
    static ESContextImpl& Create();
    EntityOperationHandle GenerateEntityOf(IEntity* entity, TagArray tags);

    std::unordered_map<std::int64_t, IEntity*> Entities;
    // Groupings are created on first use and never removed; references to them stay valid.
    std::unordered_map<std::string, EntityGrouping> TagGroups;
    std::unordered_map<std::type_index, EntityGrouping> TypeGroups;
};

}  // namespace MorvaneEntitySystem
