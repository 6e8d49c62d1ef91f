#pragma once
// The templates one block-building job places (lane parts, terrain pieces, props), one slot each:
// from the registry's per-site cache when there, otherwise one asynchronous load per distinct asset,
// shared by every slot that needs it. The first completion of a key writes the template back into
// the cache (a failed load too, as null), so later blocks of the site find it at once.
//
// Calling order: Load* for every slot in the job's set-up step; later, for a slot whose template
// is null and whose request is set, wait while the request is not done, then call LoadDone*. A slot
// still null after its completion has no template.
#include <cstdint>
#include <memory>

#include "core/collections/SmallDictionary.h"
#include "core/enums/LaneObjectType.h"
#include "core/enums/Site.h"
#include "level/loading/MultiTemplateSlots.h"

namespace Brivo {

// ongoingLoads is keyed by the prop's type or by the terrain / lane-part asset index; one loader
// serves one block of one site, so the site is not part of the key.
class MultiTemplateLoader
    : public MultiTemplateSlots<Varnel::Collections::Int16SmallDictionary<std::shared_ptr<Varnel::AsyncABLoader>>> {
public:
    explicit MultiTemplateLoader(std::int32_t count) : MultiTemplateSlots(count, "MultiTemplateLoader") {}

    void LoadProp(std::int32_t index, Enums::Site site, Enums::LaneObjectType objectType);
    void LoadTerrain(std::int16_t index, std::int16_t assetIndex, Enums::Site site);
    Template LoadDoneTerrain(std::int16_t index, std::int16_t assetIndex, Enums::Site site);
    void LoadLanePart(std::int16_t index, std::int16_t assetIndex, Enums::Site site);
    Template LoadDoneLanePart(std::int16_t index, std::int16_t assetIndex, Enums::Site site);

    // The completion of a prop slot, which the props job runs itself; true when this was the first
    // completion of the key (the caller writes the cache then).
    bool CollectSlot(std::int32_t index, std::int16_t key);
};

}  // namespace Brivo
