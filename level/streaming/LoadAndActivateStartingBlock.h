#pragma once
// Commits and queues one of a site's starting blocks.
#include <cstdint>
#include <memory>

#include "level/road/MovementDirection.h"

namespace Varnel {
class JobQueue;
}

namespace Brivo {
class BlockPromise;
class SiteTemplate;
}  // namespace Brivo

namespace Brivo::JobQueueJobs {

class LoadAndActivateStartingBlock {
public:
    // Null when the site has no such starting block.
    static std::shared_ptr<Brivo::BlockPromise> Update(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex, bool insertAfterCurrent,
                                                       Brivo::SiteTemplate* siteTemplate, std::int32_t startingBlockIndex,
                                                       MovementDirection direction,
                                                       const std::shared_ptr<Brivo::BlockPromise>& junctionRoot,
                                                       std::uint8_t criticalOrder);
};

}  // namespace Brivo::JobQueueJobs
