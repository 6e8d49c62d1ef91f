/*
 * Supplies the systems this world runs and keeps its scene object alive when scenes change.
 */
#include "meta/app/GameWorld.h"

#include "engine/scene/SceneObject.h"
#include "meta/app/GameStartSystem.h"
#include "meta/shipping/BuyProductSystem.h"
#include "meta/shipping/ShippingSystem.h"

namespace Brivo {

std::vector<std::shared_ptr<MorvaneEntitySystem::ISystem>> GameWorld::InjectSystems() {
    return {std::make_shared<GameStartSystem>(), std::make_shared<BuyProductSystem>(), std::make_shared<ShippingSystem>()};
}

void GameWorld::Awake() {
    // The base class wakes first, then the object is marked persistent.
    World::Awake();
    engine::SceneObject::DontDestroyOnLoad(gameObject());
}

}  // namespace Brivo
