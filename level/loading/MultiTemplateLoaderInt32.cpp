#include "level/loading/MultiTemplateLoaderInt32.h"

#include "app/resources/ResLoad.h"
#include "engine/assets/TemplateAsset.h"

namespace Brivo {

void MultiTemplateLoaderInt32::LoadLaneObject(std::int32_t index, Enums::Site site, Enums::LaneObjectType objectType,
                                              bool usesSharedAsset, std::int32_t assetIndex) {
    if (!ValidSlot(index)) return;
    const auto at = static_cast<std::size_t>(index);
    templates[at] = ResLoad::GetLaneObjectCached(site, objectType, usesSharedAsset, assetIndex);
    if (templates[at]) return;
    Request(index, ResLoad::LaneObjectCacheKey(objectType, usesSharedAsset, assetIndex),
            ResLoad::GetLaneObjectPath(site, objectType, usesSharedAsset, assetIndex));
}

MultiTemplateLoaderInt32::Template MultiTemplateLoaderInt32::LoadDoneLaneObject(std::int32_t index, Enums::Site site,
                                                                                Enums::LaneObjectType objectType,
                                                                                bool usesSharedAsset, std::int32_t assetIndex) {
    if (!ValidSlot(index)) return nullptr;
    const auto at = static_cast<std::size_t>(index);
    // The first completion of a key writes the cache, a failed load too, so the site does not ask again.
    if (Collect(index, ResLoad::LaneObjectCacheKey(objectType, usesSharedAsset, assetIndex)))
        ResLoad::AddLaneObjectCached(site, objectType, usesSharedAsset, assetIndex, templates[at]);
    return templates[at];
}

}  // namespace Brivo
