#pragma once
// Chooses, commits and queues the next block of a site.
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

class LevelController_ActivateNextBlock {
public:
    // The new promise, or null when no block was queued (the caller then counts no distance).
    // ForceLoad has no effect.
    static std::shared_ptr<Brivo::BlockPromise> Update(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex, bool ForceLoad,
                                                       Brivo::SiteTemplate* siteTemplate, MovementDirection Direction,
                                                       const std::shared_ptr<Brivo::BlockPromise>& junctionRoot,
                                                       bool allowTransitionBlock);
};

}  // namespace Brivo::JobQueueJobs
