#include "level/LevelDataAssets.h"

#include <nlohmann/json.hpp>

#include "engine/assets/DataAssetRegistry.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/data/RegisterDataAssets.h"
#include "level/site/SiteTemplate.h"

namespace Brivo {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BlockGroupSO::BlockTemplate, BlockIdentifier, Site, TargetSite)

void RegisterLevelDataAssets() {
    RegisterDataAssets();
    engine::RegisterDataAsset<BlockGroupSO>("BlockGroupSO").Field("Blocks", &BlockGroupSO::Blocks);
    engine::RegisterDataAsset<SiteTemplate>("SiteTemplate")
        .Field("site", &SiteTemplate::site)
        .Field("levelBlockGroupSo", &SiteTemplate::levelBlockGroupSo)
        .Field("TransitionBlocks", &SiteTemplate::TransitionBlocks)
        .Field("FogColor", &SiteTemplate::FogColor)
        .Field("FogDistance", &SiteTemplate::FogDistance)
        .Field("FogDensity", &SiteTemplate::FogDensity);
}

}  // namespace Brivo
