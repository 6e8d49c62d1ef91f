#pragma once
// Places a built block's collectables. The placement itself comes with the collectables; until then
// the job only keeps its place in a block's job order.
#include <memory>
#include <string>

#include "app/jobs/JobQueue.h"

namespace Brivo {
class BlockPromise;
}

namespace Brivo::JobQueueJobs {

class Block_CreateCollectables : public Varnel::JobQueue::JobBase {
public:
    Block_CreateCollectables(std::shared_ptr<Brivo::BlockPromise> promise, bool editing)
        : blockPromise(std::move(promise)), forEditing(editing) {}

    std::shared_ptr<Brivo::BlockPromise> blockPromise;
    bool forEditing = false;

    UPDATE_STATUS Update(Varnel::JobQueue&) override { return UPDATE_STATUS::Done; }
    std::string ToString() const override { return "JobQueueJobs.Block_CreateCollectables"; }
};

}  // namespace Brivo::JobQueueJobs
