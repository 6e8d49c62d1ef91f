#include "level/loading/MultiTemplateLoaderInt32.h"

#include <algorithm>

namespace Brivo {

MultiTemplateLoaderInt32::MultiTemplateLoaderInt32(std::int32_t count)
    : templates(static_cast<std::size_t>(std::max(count, 0))),
      resourceRequests(static_cast<std::size_t>(std::max(count, 0))),
      ongoingLoads(count) {}

bool MultiTemplateLoaderInt32::ValidSlot(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < templates.size();
}

void MultiTemplateLoaderInt32::LoadLaneObject(std::int32_t, Enums::Site, Enums::LaneObjectType, bool, std::int32_t) {}
MultiTemplateLoaderInt32::Template MultiTemplateLoaderInt32::LoadDoneLaneObject(std::int32_t, Enums::Site, Enums::LaneObjectType, bool,
                                                                                std::int32_t) {
    return nullptr;
}

}  // namespace Brivo
