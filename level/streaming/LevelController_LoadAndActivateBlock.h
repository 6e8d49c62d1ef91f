#pragma once
// Queues the building, collectable and activation jobs of a committed block, in that order.
#include <cstdint>
#include <memory>

#include "core/enums/Site.h"
#include "core/jobs/JobQueue.h"
#include "level/road/MovementDirection.h"

namespace Brivo {
class BlockPromise;
}

namespace Brivo::JobQueueJobs {

class LevelController_LoadAndActivateBlock {
public:
    static Varnel::JobQueue::UPDATE_STATUS Update(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex, bool insertAfterCurrent,
                                                  const std::shared_ptr<Brivo::BlockPromise>& blockPromise, bool onlyLoad,
                                                  Enums::Site nextSite, MovementDirection direction);
};

}  // namespace Brivo::JobQueueJobs
