#include "level/loading/MultiTemplateLoader.h"

#include <algorithm>

namespace Brivo {

MultiTemplateLoader::MultiTemplateLoader(std::int32_t count)
    : templates(static_cast<std::size_t>(std::max(count, 0))),
      resourceRequests(static_cast<std::size_t>(std::max(count, 0))),
      ongoingLoads(count) {}

bool MultiTemplateLoader::ValidSlot(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < templates.size();
}

void MultiTemplateLoader::Request(std::int32_t, std::int16_t, const std::string&) {}
void MultiTemplateLoader::LoadProp(std::int32_t, Enums::Site, Enums::LaneObjectType) {}
void MultiTemplateLoader::LoadTerrain(std::int16_t, std::int16_t, Enums::Site) {}
MultiTemplateLoader::Template MultiTemplateLoader::LoadDoneTerrain(std::int16_t, std::int16_t, Enums::Site) { return nullptr; }
void MultiTemplateLoader::LoadLanePart(std::int16_t, std::int16_t, Enums::Site) {}
MultiTemplateLoader::Template MultiTemplateLoader::LoadDoneLanePart(std::int16_t, std::int16_t, Enums::Site) { return nullptr; }
bool MultiTemplateLoader::CollectSlot(std::int32_t, std::int16_t) { return false; }

}  // namespace Brivo
