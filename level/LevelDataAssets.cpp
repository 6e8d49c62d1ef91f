/*
 * One call registers the asset types and then the component types the level is read with, each
 * through its own class's registration.
 */
#include "level/LevelDataAssets.h"

#include "level/blocks/BlockGroupSO.h"
#include "level/building/LevelTrigger.h"
#include "level/building/Prop.h"
#include "level/collectables/Collectable.h"
#include "level/collectables/CollectableCreator.h"
#include "level/objects/LaneObject.h"
#include "level/data/RegisterDataAssets.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"

namespace Brivo {

void RegisterLevelDataAssets() {
    RegisterDataAssets();
    BlockGroupSO::RegisterDataAssetType();
    SiteTemplate::RegisterDataAssetType();
    // The empty block the level scene holds is read with the level's assets.
    RoadBlock::RegisterComponentType();
    // A further component type for level content joins this list, so that callers still need only
    // the one call.
    LaneObject::RegisterComponentType();
    Collectable::RegisterComponentType();
    CollectableCreator::RegisterComponentType();
    Prop::RegisterComponentType();
    LevelTrigger::RegisterComponentType();
}

}  // namespace Brivo
