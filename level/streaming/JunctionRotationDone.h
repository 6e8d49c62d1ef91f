#pragma once
// The clean-up after a junction: after a turn (State 1) the route taken becomes straight track and
// everything else is disabled; after the player passed a hold without turning (State 255) the side
// routes and the blocks far behind are disabled. One promise per call.
#include <limits>
#include <memory>
#include <string>

#include "core/jobs/JobQueue.h"

namespace Brivo {
class BlockPromise;
class RoadBlock;
}  // namespace Brivo

namespace Brivo::JobQueueJobs {

class JunctionRotationDone : public Varnel::JobQueue::JobBase {
public:
    static constexpr std::uint8_t kPassedState = 255;

    // The player's z is taken now.
    explicit JunctionRotationDone(std::shared_ptr<Brivo::BlockPromise> blockPromise);

    // The junction, or none for a hold passed.
    std::shared_ptr<Brivo::BlockPromise> blockPromise;
    float zMin = std::numeric_limits<float>::infinity();
    float zMax = -std::numeric_limits<float>::infinity();
    float playerPosZ = 0;
    // x of the turn's pivot: where the junction block itself is put back.
    float pivotX = 0;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.JunctionRotationDone"; }

    // Collectables back, scene object off; pooled when of the current site, else destroyed. The
    // block stays in the level's list until the pooling job takes it.
    static void DisableBlock(Brivo::RoadBlock& roadBlock);

private:
    void AfterTurn(Brivo::BlockPromise& p);
    void AfterPass(Brivo::BlockPromise& p);
    void Finish();
};

}  // namespace Brivo::JobQueueJobs
