// How a site template reads from its data file: the authored fields, named as declared. The
// weights are written by the game and linked to the tuning, the lists built by the categorisation.
#include <nlohmann/json.hpp>

#include "engine/assets/DataAssetRegistry.h"
#include "level/site/SiteTemplate.h"

namespace Brivo {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SiteTemplate::EffectForPooling, Effect, NeededPoolSize)

void SiteTemplate::RegisterDataAssetType() {
    engine::RegisterDataAsset<SiteTemplate>("SiteTemplate")
        .Field("site", &SiteTemplate::site)
        .Field("levelBlockGroupSo", &SiteTemplate::levelBlockGroupSo)
        .Field("BlockOffsetAfterJunction", &SiteTemplate::BlockOffsetAfterJunction)
        .Field("UsedEffects", &SiteTemplate::UsedEffects)
        .Field("TransitionBlocks", &SiteTemplate::TransitionBlocks)
        .Field("FogColorIsBackgroundColor", &SiteTemplate::FogColorIsBackgroundColor)
        .Field("FogColor", &SiteTemplate::FogColor)
        .Field("FogDistance", &SiteTemplate::FogDistance)
        .Field("FogDensity", &SiteTemplate::FogDensity)
        .Field("PortalColor", &SiteTemplate::PortalColor)
        .Field("TopLightColor", &SiteTemplate::TopLightColor)
        .Field("BottomLightColor", &SiteTemplate::BottomLightColor)
        .Field("startingHeight", &SiteTemplate::startingHeight)
        .Field("LanePartMirrorOverrideIndexes", &SiteTemplate::LanePartMirrorOverrideIndexes);
}

}  // namespace Brivo
