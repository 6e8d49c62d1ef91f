#pragma once
// The site-change decision and the laying of transition blocks. Only the two laying operations the
// forward block needs are declared here; the site changes fill them in.
#include <cstdint>
#include <memory>

#include "level/blocks/BlockGroupSO.h"

namespace Varnel {
class JobQueue;
}

namespace Brivo::JobQueueJobs {

class LevelController_CheckChangeSite {
public:
    // Lays a junction with its routes.
    static void showJunction(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex,
                             const std::shared_ptr<BlockGroupSO::BlockTemplate>& blockTemplate, bool spawnStartingBlock);
    // Lays any other transition block.
    static void showSiteEntrance(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex,
                                 const std::shared_ptr<BlockGroupSO::BlockTemplate>& blockTemplate, bool showStartingBlock);
};

}  // namespace Brivo::JobQueueJobs
