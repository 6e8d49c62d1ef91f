/*
 * Fills template slots from the site caches or through requested loads, and writes finished
 * terrain and lane parts back to their caches. The Load methods try the cache first and request
 * only on a miss; the LoadDone methods collect the result. Props have no LoadDone here, as their
 * job uses CollectSlot directly.
 */
#include "level/loading/MultiTemplateLoader.h"

#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/assets/TemplateAsset.h"
#include "playerdata/tables/ThemeInfoAsset.h"

namespace Brivo {

// The slot is checked first, so an invalid index never reaches Collect.
bool MultiTemplateLoader::CollectSlot(std::int32_t index, std::int16_t key) {
    return ValidSlot(index) && Collect(index, key);
}

void MultiTemplateLoader::LoadProp(std::int32_t index, Enums::Site site, Enums::LaneObjectType objectType) {
    if (!ValidSlot(index)) return;
    const auto at = static_cast<std::size_t>(index);
    templates[at] = RunContext::Current().Resources().GetPropCached(site, objectType);
    // A cache hit fills the slot with no request, so there is nothing to wait for.
    if (templates[at]) return;
    Request(index, static_cast<std::int16_t>(objectType), ThemeInfoAsset::GetPropPath(site, objectType));
}

void MultiTemplateLoader::LoadTerrain(std::int16_t index, std::int16_t assetIndex, Enums::Site site) {
    if (!ValidSlot(index)) return;
    const auto at = static_cast<std::size_t>(index);
    templates[at] = RunContext::Current().Resources().GetSiteTerrainCached(site, assetIndex);
    if (templates[at]) return;
    Request(index, assetIndex, ThemeInfoAsset::GetSiteTerrainPath(site, assetIndex));
}

MultiTemplateLoader::Template MultiTemplateLoader::LoadDoneTerrain(std::int16_t index, std::int16_t assetIndex, Enums::Site site) {
    // No first completion means either an invalid slot, which gives null, or a key completed
    // earlier, where the slot's own template is returned and the cache is not written again.
    if (!CollectSlot(index, assetIndex)) return ValidSlot(index) ? templates[static_cast<std::size_t>(index)] : nullptr;
    const Template& t = templates[static_cast<std::size_t>(index)];
    RunContext::Current().Resources().AddSiteTerrainCached(site, assetIndex, t);
    return t;
}

void MultiTemplateLoader::LoadLanePart(std::int16_t index, std::int16_t assetIndex, Enums::Site site) {
    if (!ValidSlot(index)) return;
    const auto at = static_cast<std::size_t>(index);
    templates[at] = RunContext::Current().Resources().GetLanePartCached(site, assetIndex);
    if (templates[at]) return;
    // The key is the bare asset index, as for terrain: lane part 3 and terrain 3 would share one
    // key within the same loader.
    Request(index, assetIndex, ThemeInfoAsset::GetSiteLanePartPath(site, assetIndex));
}

// Works like LoadDoneTerrain, but writes to the lane-part cache.
MultiTemplateLoader::Template MultiTemplateLoader::LoadDoneLanePart(std::int16_t index, std::int16_t assetIndex, Enums::Site site) {
    if (!CollectSlot(index, assetIndex)) return ValidSlot(index) ? templates[static_cast<std::size_t>(index)] : nullptr;
    const Template& t = templates[static_cast<std::size_t>(index)];
    RunContext::Current().Resources().AddLanePartCached(site, assetIndex, t);
    return t;
}

}  // namespace Brivo
