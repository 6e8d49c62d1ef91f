/*
 * Queues what a block needs after its object job: setup, then collectables, then activation. The
 * work happens when those jobs run, so Done here means queued and not built.
 */
#include "level/streaming/LevelController_LoadAndActivateBlock.h"

#include "level/collectables/Block_CreateCollectables.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/streaming/LevelController_ActivateBlock.h"

namespace Brivo::JobQueueJobs {

Varnel::JobQueue::UPDATE_STATUS LevelController_LoadAndActivateBlock::Update(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex,
                                                                             bool insertAfterCurrent,
                                                                             const std::shared_ptr<Brivo::BlockPromise>& blockPromise,
                                                                             bool onlyLoad, Enums::Site nextSite,
                                                                             MovementDirection direction) {
    if (!blockPromise) return Varnel::JobQueue::UPDATE_STATUS::Done;
    const RoadBlock* built = blockPromise->roadBlock.Get();
    // A caller that has only just queued LevelController_InstantiateBlock has no road block on a
    // new promise yet, so setup is queued. Setup is left out only for an existing block whose
    // status is Pooled.
    if (!built || built->MyStatus != ObjectStatus::Pooled)
        RoadBlock::SetupWithTemplate(jobQueue, RandomIndex, insertAfterCurrent, blockPromise, false, nextSite);
    // With onlyLoad the block is prepared but gets neither collectables nor activation from this
    // call.
    if (!onlyLoad) {
        jobQueue.AddToQueue(Varnel::MakeJob<Block_CreateCollectables>(blockPromise, false)->SetRandomIndex(RandomIndex),
                            insertAfterCurrent);
        jobQueue.AddToQueue(Varnel::MakeJob<LevelController_ActivateBlock>(blockPromise, direction)->SetRandomIndex(RandomIndex),
                            insertAfterCurrent);
    }
    return Varnel::JobQueue::UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
