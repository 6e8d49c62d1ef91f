#pragma once
// The landing after the super-hero flight: waits for its loads (none are started today) and queues
// the rebuild of the track.
#include <memory>
#include <string>
#include <vector>

#include "core/jobs/JobQueue.h"

namespace Brivo::JobQueueJobs {

class SuperHeroLanding : public Varnel::JobQueue::JobBase {
public:
    // Loads the landing waits for; each reports whether it has finished.
    std::vector<std::shared_ptr<Varnel::JobQueue::JobBase>> pendingLoads;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.SuperHeroLanding"; }
};

}  // namespace Brivo::JobQueueJobs
