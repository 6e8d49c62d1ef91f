#pragma once
// Removes the blocks the player has left more than 50 m behind, oldest first, all in one run. The
// level keeps one of these and queues it again once it is idle (State 0).
#include <string>

#include "core/jobs/JobQueue.h"

namespace Brivo::JobQueueJobs {

class LevelController_CheckActivesForPooling : public Varnel::JobQueue::JobBase {
public:
    // Metres past a block's end before it goes.
    static constexpr float kPoolDistanceBehind = 50.0f;

    LevelController_CheckActivesForPooling(bool forcePoolEverything, bool expectNotActivatedBlocks)
        : ForcePoolEverything(forcePoolEverything), ExpectNotActivatedBlocks(expectNotActivatedBlocks) {}

    bool ForcePoolEverything = false;
    bool ExpectNotActivatedBlocks = false;
    float minDistanceBackwards = 0;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.LevelController_CheckActivesForPooling"; }

    static bool CouldPoolFirst();
};

}  // namespace Brivo::JobQueueJobs
