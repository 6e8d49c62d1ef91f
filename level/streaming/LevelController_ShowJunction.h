#pragma once
// Opens the side routes of a junction that has just been laid.
#include <memory>

namespace Varnel {
class JobQueue;
}

namespace Brivo {
class BlockPromise;
}

namespace Brivo::JobQueueJobs {

class LevelController_ShowJunction {
public:
    // Each route of the junction's type starts at the site's offset after a junction; a block type
    // that is no junction logs and opens none.
    static void Update(Varnel::JobQueue& jobQueue, const std::shared_ptr<Brivo::BlockPromise>& junction);
};

}  // namespace Brivo::JobQueueJobs
