#pragma once
// The end of a rebuild: the look-ahead grid starts again at the new ground and Done is raised; the
// teleport and the flight wait for it.
#include <limits>
#include <string>

#include "core/jobs/JobQueue.h"

namespace Brivo::JobQueueJobs {

class RestartLevelGenerationDone : public Varnel::JobQueue::JobBase {
public:
    static inline bool Done = false;

    explicit RestartLevelGenerationDone(float zOverride = std::numeric_limits<float>::quiet_NaN())
        : followTargetZOverride(zOverride) {}

    float followTargetZOverride = std::numeric_limits<float>::quiet_NaN();

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.RestartLevelGenerationDone"; }
};

}  // namespace Brivo::JobQueueJobs
