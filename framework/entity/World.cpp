#include "framework/entity/World.h"

#include "engine/scene/SceneObject.h"
#include "framework/entity/ESContext.h"

namespace MorvaneEntitySystem {

void World::RegisterSystem(std::shared_ptr<ISystem> system) {
    if (!system) throw MorvaneUtils::NullEntryError("World.RegisterSystem: empty system");
    const std::type_index type(typeid(*system));
    for (const auto& entry : Systems)
        if (entry.first == type)
            throw MorvaneUtils::DuplicateKeyError("An item with the same key has already been added. Key: " +
                                                  MorvaneUtils::FullTypeName(typeid(*system)));
    Systems.emplace_back(type, std::move(system));
}

void World::DestroyWorld() { engine::SceneObject::Destroy(gameObject()); }

void World::Awake() {
    std::vector<std::shared_ptr<ISystem>> systems = InjectSystems();
    if (!systems.empty()) {
        for (auto& system : systems) RegisterSystem(system);
        for (auto& system : systems) system->OnAwake();
    }
    const EntityOperationHandle operation = entityOperation_;
    operation.Generate(this);
}

void World::Update() {
    if (!isRunning_) return;
    // By index: a system may add systems while it is stepped.
    for (std::size_t i = 0; i < Systems.size(); ++i)
        if (ISystem* system = Systems[i].second.get()) system->OnUpdate();
}

void World::FixedUpdate() {
    if (!isRunning_) return;
    for (std::size_t i = 0; i < Systems.size(); ++i)
        if (ISystem* system = Systems[i].second.get()) system->OnFixedUpdate();
}

void World::OnDestroy() {
    ESContext::Release(entityOperation_);
    const auto systems = Systems;
    for (const auto& entry : systems)
        if (entry.second) entry.second->OnDestroy();
    Systems.clear();
}

}  // namespace MorvaneEntitySystem
