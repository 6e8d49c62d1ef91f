#pragma once
// Places a block's props as authored (mirroring does not move them), one per step. In combine mode
// a prop with nothing per instance only has its mesh and its shadow registered for combining.
#include <memory>
#include <optional>
#include <string>

#include "core/jobs/JobQueue.h"
#include "level/loading/MultiTemplateLoader.h"

namespace Brivo {
class BlockPromise;
}

namespace Brivo::JobQueueJobs {

class Block_InstantiateProps : public Varnel::JobQueue::JobBase {
public:
    Block_InstantiateProps(std::shared_ptr<Brivo::BlockPromise> blockPromise, bool editing)
        : MyBlockPromise(std::move(blockPromise)), forEditing(editing) {}
    ~Block_InstantiateProps() override;

    std::shared_ptr<Brivo::BlockPromise> MyBlockPromise;
    bool forEditing = false;
    std::uint8_t combineOnly = 0;
    std::optional<MultiTemplateLoader> multiLoader;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.Block_InstantiateProps"; }
};

}  // namespace Brivo::JobQueueJobs
