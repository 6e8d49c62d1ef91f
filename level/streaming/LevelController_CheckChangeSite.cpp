#include "level/streaming/LevelController_CheckChangeSite.h"

#include "app/enums/EnumNames.h"
#include "app/logging/Log.h"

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

}  // namespace Brivo::JobQueueJobs
