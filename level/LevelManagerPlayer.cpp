// The player object: the persistent character the menu shows and the level takes over, and the
// preview copies the menus show.
#include "app/config/GameConstant.h"
#include "level/LevelManager.h"

namespace Brivo {

void LevelManager::InitPlayerInstance() {}

engine::Transform* LevelManager::InstantiatePlayer(Enums::Character, AccessoryType, bool) {
    return GameConstant::PlayerTransform.Get();
}

}  // namespace Brivo
