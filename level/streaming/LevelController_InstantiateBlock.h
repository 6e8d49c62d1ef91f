#pragma once
// Builds the scene object of a committed block from the level's empty block template, mirrors it
// when its template's turn says so, and puts it at the promise's place under the level root.
#include <memory>
#include <string>

#include "core/jobs/JobQueue.h"
#include "level/blocks/BlockGroupSO.h"

namespace Brivo {
class BlockPromise;
}

namespace Brivo::JobQueueJobs {

class LevelController_InstantiateBlock : public Varnel::JobQueue::JobBase {
public:
    LevelController_InstantiateBlock(std::shared_ptr<Brivo::BlockPromise> blockPromise, bool alternativeRoute);

    std::shared_ptr<BlockGroupSO::BlockTemplate> blockTemplate;
    std::shared_ptr<Brivo::BlockPromise> BlockPromise;
    bool AlternativeRoute = false;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.LevelController_InstantiateBlock"; }
};

}  // namespace Brivo::JobQueueJobs
