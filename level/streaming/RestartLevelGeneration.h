#pragma once
// Rebuilds the track from scratch after a teleport or the super-hero flight: State 0 pools every
// block and queues a copy in State 1, which waits while PausedState1 is set and then lays the current
// site's starting block and blocks up to the look-ahead distance.
#include <cstdint>
#include <limits>
#include <string>

#include "core/jobs/JobQueue.h"

namespace Brivo::JobQueueJobs {

class RestartLevelGeneration : public Varnel::JobQueue::JobBase {
public:
    // Frames one waiting copy yields before it goes to the back of the queue.
    static constexpr std::int16_t kWaitFramesPerCopy = 61;

    // Set while the flight has not yet reached half way.
    static inline bool PausedState1 = false;

    // NaN leaves the look-ahead grid's follow target as it is (the teleport); 0 for the flight.
    explicit RestartLevelGeneration(float zOverride = std::numeric_limits<float>::quiet_NaN())
        : followTargetZOverride(zOverride) {}

    float followTargetZOverride = std::numeric_limits<float>::quiet_NaN();

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.RestartLevelGeneration"; }

private:
    UPDATE_STATUS Clear(Varnel::JobQueue& jobQueue);
    UPDATE_STATUS Rebuild(Varnel::JobQueue& jobQueue);
};

}  // namespace Brivo::JobQueueJobs
