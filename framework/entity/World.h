#pragma once
// A scene component hosting a fixed set of systems, at most one per concrete type, kept in the
// order they were injected. While running it steps every system each frame (OnUpdate) and each
// physics step (OnFixedUpdate); running governs only those calls. A world is itself an entity of
// the registry, registered when it is created and released when it is destroyed.
//
//   class GameWorld : public MorvaneEntitySystem::World {
//       std::vector<std::shared_ptr<ISystem>> InjectSystems() override { return {...}; }
//   };
//   auto* world = MorvaneEntitySystem::ESContext::CreateWorld<GameWorld>(true);
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/common/Errors.h"
#include "framework/common/TypeName.h"
#include "framework/entity/EntityOperationHandle.h"
#include "framework/entity/IEntity.h"
#include "framework/entity/ISystem.h"

namespace MorvaneEntitySystem {

class World : public engine::Component, public IEntity {
public:
    void SetEntityOperation(EntityOperationHandle operation) override { entityOperation_ = std::move(operation); }
    virtual EntityOperationHandle EntityOperation() const { return entityOperation_; }

    // The world's systems, built anew by each world class; none or empty is allowed.
    virtual std::vector<std::shared_ptr<ISystem>> InjectSystems() = 0;

    // Under the system's concrete type; DuplicateKeyError for a type already held.
    void RegisterSystem(std::shared_ptr<ISystem> system);
    void StartRunning() { isRunning_ = true; }
    void Stop() { isRunning_ = false; }
    bool IsRunning() const { return isRunning_; }
    // Destroys the world's scene object; the destruction reaction follows.
    void DestroyWorld();

    // The system held under exactly T; FrameworkError "找不到System:" + T's full name otherwise.
    template <class T>
    T* GetSystem() const {
        for (const auto& [type, system] : Systems)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
        throw MorvaneUtils::FrameworkError("找不到System:" + MorvaneUtils::FullTypeNameOf<T>());
    }

    // Injects, registers and then wakes every system, then registers the world as an entity.
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    // Releases the entity registration, then destroys every system in order.
    void OnDestroy() override;

private:
    EntityOperationHandle entityOperation_;
    // Only ever added to, and emptied as a whole, so its order is insertion order.
    std::vector<std::pair<std::type_index, std::shared_ptr<ISystem>>> Systems;
    bool isRunning_ = false;
};

}  // namespace MorvaneEntitySystem
