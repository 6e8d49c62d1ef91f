#include "level/building/LevelTrigger.h"

#include "engine/scene/ComponentRegistry.h"

namespace Brivo {

void LevelTrigger::RegisterComponentType() {
    if (engine::ComponentRegistry::Find("LevelTrigger")) return;
    engine::RegisterComponent<LevelTrigger>("LevelTrigger").Field("GlobalType", &LevelTrigger::GlobalType);
}

}  // namespace Brivo
