#pragma once
// The parts of the game's asset keys that need no registry: the numbered variants, the effect
// templates' folder and the packed key of the lane-object template cache.
#include <cstdint>
#include <string>

#include "core/enums/EffectTemplates.h"
#include "core/enums/LaneObjectType.h"

namespace Brivo::AssetKeys {

// The variant number of a 0-based asset index, two digits at least: 0 -> "01", 9 -> "10".
std::string AssetIndexText(std::int32_t assetIndex);
// "Prefabs/Effects/" + the effect's name (no extension).
std::string EffectTemplatePath(EffectTemplates t);
// bits 0-7 usesSharedAsset, 8-23 the type, 24-31 the asset index.
std::int32_t LaneObjectCacheKey(Enums::LaneObjectType type, bool usesSharedAsset, std::int32_t assetIndex);

}  // namespace Brivo::AssetKeys
