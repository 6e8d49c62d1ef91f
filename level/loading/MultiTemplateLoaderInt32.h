#pragma once
// MultiTemplateLoader for lane objects, keyed by the packed lane-object key (the registry's cache
// uses the same packing: bits 0-7 shared asset, 8-23 type, 24-31 the asset index's low byte).
#include <cstdint>
#include <memory>

#include "core/collections/SmallDictionary.h"
#include "core/enums/LaneObjectType.h"
#include "core/enums/Site.h"
#include "level/loading/MultiTemplateSlots.h"

namespace Brivo {

class MultiTemplateLoaderInt32
    : public MultiTemplateSlots<Varnel::Collections::Int32SmallDictionary<std::shared_ptr<Varnel::AsyncABLoader>>> {
public:
    explicit MultiTemplateLoaderInt32(std::int32_t count) : MultiTemplateSlots(count, "MultiTemplateLoaderInt32") {}

    void LoadLaneObject(std::int32_t index, Enums::Site site, Enums::LaneObjectType objectType, bool usesSharedAsset,
                        std::int32_t assetIndex);
    Template LoadDoneLaneObject(std::int32_t index, Enums::Site site, Enums::LaneObjectType objectType,
                                bool usesSharedAsset, std::int32_t assetIndex);
};

}  // namespace Brivo
