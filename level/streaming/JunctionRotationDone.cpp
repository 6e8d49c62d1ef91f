#include "level/streaming/JunctionRotationDone.h"

#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"

namespace Brivo::JobQueueJobs {

JunctionRotationDone::JunctionRotationDone(std::shared_ptr<BlockPromise> junction) : blockPromise(std::move(junction)) {
    if (const LevelManager* level = LevelManager::Instance()) playerPosZ = level->PlayerZ();
}

Varnel::JobQueue::UPDATE_STATUS JunctionRotationDone::Update(Varnel::JobQueue&) { return UPDATE_STATUS::Done; }

void JunctionRotationDone::DisableBlock(RoadBlock&) {}

}  // namespace Brivo::JobQueueJobs
