#pragma once
// The meta game's world: game start, purchase start and delivery. Survives scene loads.
#include "framework/entity/World.h"

namespace Brivo {

class GameWorld : public MorvaneEntitySystem::World {
public:
    std::vector<std::shared_ptr<MorvaneEntitySystem::ISystem>> InjectSystems() override;
    void Awake() override;
};

}  // namespace Brivo
