// The pick-up of a collectable by the character. For now the object only leaves play the way its
// pool takes it back and a coin counts one pick-up of the run; the rewards come with the HUD work.
#include <string>

#include "app/logging/Log.h"
#include "app/tools/Tools.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "level/collectables/Collectable.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"

namespace Brivo {

void Collectable::CollectedByPlayer() {
    if (CollectableType == Enums::LaneObjectType::Collectable_Coin)
        if (LevelManager* level = LevelManager::Instance()) ++level->currentLevelGetCoinNum;

    LaneObject* laneObject = gameObject()->GetComponent<LaneObject>();
    if (laneObject && laneObject->MyPoolItem) {
        // Detach first: the pool hands the object to the next block at once.
        Varnel::Base::ObjectPool::ItemPtr item = laneObject->MyPoolItem;
        laneObject->AboutToReturnToPool(laneObject->myRoadBlock.Get());
        item->ReturnToPool(true);
        return;
    }
    const glm::vec3 p = transform()->position();
    Varnel::Log::WriteError("collectable without pooling " + Varnel::Tools::getFullPath(gameObject()) + " pos (" +
                            std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
    gameObject()->SetActive(false);
    engine::SceneObject::Destroy(gameObject());
}

}  // namespace Brivo
