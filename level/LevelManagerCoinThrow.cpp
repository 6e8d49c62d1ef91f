// Stand-in until the coin flights are there.
#include "level/LevelManager.h"

namespace Brivo {

void LevelManager::SpawnCoinsFromObject(std::int32_t, engine::Transform*) {}

}  // namespace Brivo
