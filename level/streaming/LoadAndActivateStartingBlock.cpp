/*
 * Builds the promise for one starting block of a site, places it along the given direction and
 * queues the jobs that bring it into the level. Position, junction root and critical order are all
 * set before the first job is queued, so the instantiate job and the load step receive a promise
 * that is already filled in. The level manager is told last, once both have been requested, and
 * the caller gets the same shared promise.
 */
#include "level/streaming/LoadAndActivateStartingBlock.h"

#include "core/enums/EnumNames.h"
#include "core/jobs/JobQueue.h"
#include "core/logging/Log.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/LevelController_ActivateBlock.h"
#include "level/streaming/LevelController_InstantiateBlock.h"
#include "level/streaming/LevelController_LoadAndActivateBlock.h"

namespace Brivo::JobQueueJobs {

std::shared_ptr<BlockPromise> LoadAndActivateStartingBlock::Update(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex,
                                                                   bool insertAfterCurrent, SiteTemplate* siteTemplate,
                                                                   std::int32_t startingBlockIndex, MovementDirection direction,
                                                                   const std::shared_ptr<BlockPromise>& junctionRoot,
                                                                   std::uint8_t criticalOrder) {
    LevelManager* level = LevelManager::Instance();
    // A null template yields a null block here, so the single test below covers a missing site, a
    // missing block and a missing level, and nothing is queued in those cases.
    auto t = siteTemplate ? siteTemplate->GetSiteStartingBlock(startingBlockIndex) : nullptr;
    if (!level || !t) {
        Varnel::Log::WriteError("No starting block found for site " +
                                Enums::ToString(siteTemplate ? siteTemplate->site : Enums::Site::None));
        return nullptr;
    }
    auto p = BlockPromise::Make(t);
    p->MyJunctionRoot = junctionRoot;
    p->criticalOrder = criticalOrder;
    LevelController_ActivateBlock::PositionBlock(*p, direction);
    jobQueue.AddToQueue(
        Varnel::MakeJob<LevelController_InstantiateBlock>(p, direction != MovementDirection::Forward)->SetRandomIndex(RandomIndex),
        insertAfterCurrent);
    LevelController_LoadAndActivateBlock::Update(jobQueue, RandomIndex, insertAfterCurrent, p, false, Enums::Site::None, direction);
    level->NewBlockQueued(p, direction);
    return p;
}

}  // namespace Brivo::JobQueueJobs
