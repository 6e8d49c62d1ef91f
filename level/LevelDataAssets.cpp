#include "level/LevelDataAssets.h"

#include "level/blocks/BlockGroupSO.h"
#include "level/data/RegisterDataAssets.h"
#include "level/site/SiteTemplate.h"

namespace Brivo {

void RegisterLevelDataAssets() {
    RegisterDataAssets();
    BlockGroupSO::RegisterDataAssetType();
    SiteTemplate::RegisterDataAssetType();
}

}  // namespace Brivo
