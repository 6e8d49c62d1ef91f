#pragma once
// Makes a block's hole triggers under the level-triggers holder, one per step, each with the site's
// anti-shadow prop laid over it at the hole's size.
#include <memory>
#include <string>

#include "core/enums/Site.h"
#include "core/jobs/JobQueue.h"
#include "core/resources/AsyncABLoader.h"

namespace engine {
class TemplateAsset;
}

namespace Brivo {
class BlockPromise;
}

namespace Brivo::JobQueueJobs {

class Block_InstantiateLevelTriggers : public Varnel::JobQueue::JobBase {
public:
    Block_InstantiateLevelTriggers(std::shared_ptr<Brivo::BlockPromise> blockPromise, Enums::Site nextSite)
        : MyBlockPromise(std::move(blockPromise)), NextSite(nextSite) {}

    std::shared_ptr<Brivo::BlockPromise> MyBlockPromise;
    Enums::Site NextSite = Enums::Site::None;
    std::shared_ptr<Varnel::AsyncABLoader> _abLoaderTemplate;
    std::shared_ptr<engine::TemplateAsset> antiShadowTemplate;
    bool triedLoadAntiShadow = false;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.Block_InstantiateLevelTriggers"; }
};

}  // namespace Brivo::JobQueueJobs
