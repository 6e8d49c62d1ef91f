#pragma once
// MultiTemplateLoader for lane objects, keyed by the packed lane-object key (the registry's cache
// uses the same packing: bits 0-7 shared asset, 8-23 type, 24-31 the asset index's low byte).
#include <cstdint>
#include <memory>
#include <vector>

#include "app/collections/SmallDictionary.h"
#include "app/enums/LaneObjectType.h"
#include "app/enums/Site.h"
#include "app/resources/AsyncABLoader.h"

namespace engine {
class TemplateAsset;
}  // namespace engine

namespace Brivo {

class MultiTemplateLoaderInt32 {
public:
    using Template = std::shared_ptr<engine::TemplateAsset>;

    explicit MultiTemplateLoaderInt32(std::int32_t count);

    std::vector<Template> templates;
    std::vector<std::shared_ptr<Varnel::AsyncABLoader>> resourceRequests;
    Varnel::Collections::Int32SmallDictionary<std::shared_ptr<Varnel::AsyncABLoader>> ongoingLoads;

    void LoadLaneObject(std::int32_t index, Enums::Site site, Enums::LaneObjectType objectType, bool usesSharedAsset,
                        std::int32_t assetIndex);
    Template LoadDoneLaneObject(std::int32_t index, Enums::Site site, Enums::LaneObjectType objectType,
                                bool usesSharedAsset, std::int32_t assetIndex);

private:
    bool ValidSlot(std::int32_t index) const;
};

}  // namespace Brivo
