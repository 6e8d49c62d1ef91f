#include "level/streaming/LevelController_CheckChangeSite.h"

#include "app/enums/EnumNames.h"
#include "app/logging/Log.h"
#include "level/site/SiteTemplate.h"

namespace Brivo::JobQueueJobs {

// Until site changes are part of the level, a transition block handed out is reported, not laid.
void LevelController_CheckChangeSite::showJunction(Varnel::JobQueue&, std::uint8_t,
                                                   const std::shared_ptr<BlockGroupSO::BlockTemplate>& blockTemplate, bool) {
    Varnel::Log::WriteError("Junction not laid, site changes missing: " +
                            (blockTemplate ? Enums::ToString(blockTemplate->BlockIdentifier) : std::string("none")));
}

void LevelController_CheckChangeSite::showSiteEntrance(Varnel::JobQueue&, std::uint8_t,
                                                       const std::shared_ptr<BlockGroupSO::BlockTemplate>& blockTemplate, bool) {
    Varnel::Log::WriteError("Site entrance not laid, site changes missing: " +
                            (blockTemplate ? Enums::ToString(blockTemplate->BlockIdentifier) : std::string("none")));
}

Varnel::JobQueue::UPDATE_STATUS LevelController_CheckChangeSite::Update(Varnel::JobQueue&, std::uint8_t, bool) {
    return Varnel::JobQueue::UPDATE_STATUS::Done;
}

void LevelController_CheckChangeSite::AddWeight(std::int32_t) {}
float LevelController_CheckChangeSite::GetTotalWeight(const std::vector<Enums::Site>&, std::int32_t) { return 0; }
std::shared_ptr<SiteTemplate> LevelController_CheckChangeSite::GetWeightedRandomSite(float, float, const std::vector<Enums::Site>&,
                                                                                     std::int32_t) {
    return nullptr;
}
std::shared_ptr<SiteTemplate> LevelController_CheckChangeSite::TemplateOf(Enums::Site) { return nullptr; }

}  // namespace Brivo::JobQueueJobs
