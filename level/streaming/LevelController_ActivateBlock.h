#pragma once
// Hangs a built block into the level, draws its randomised lanes and marks it Active; the last job
// of a block. Also places promises (forward or along a junction's route).
#include <cstdint>
#include <memory>
#include <string>

#include "core/jobs/JobQueue.h"
#include "engine/scene/Transform.h"
#include "level/road/MovementDirection.h"

namespace Brivo {
class BlockPromise;
class RoadBlock;
}  // namespace Brivo

namespace Brivo::JobQueueJobs {

class LevelController_ActivateBlock : public Varnel::JobQueue::JobBase {
public:
    static constexpr std::uint8_t kWaitCombine = 1;
    static constexpr std::uint8_t kCombined = 2;
    static constexpr std::uint8_t kFinalState = 255;

    LevelController_ActivateBlock(std::shared_ptr<Brivo::BlockPromise> blockPromise, MovementDirection direction);

    std::shared_ptr<Brivo::BlockPromise> blockPromise;
    MovementDirection direction = MovementDirection::Forward;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.LevelController_ActivateBlock"; }

    // Sets the promise's position and heading, and moves the level's next-block z or the route on.
    static void PositionBlock(Brivo::BlockPromise& blockPromise, MovementDirection direction);
    void randomizeObjects(RoadBlock& roadBlock);
    void randomizeAndSetTransformLanePosition(engine::Transform& transform, std::uint8_t objectWidth);

private:
    UPDATE_STATUS WaitForCombine(RoadBlock& roadBlock);
    UPDATE_STATUS Finish(Varnel::JobQueue& jobQueue, RoadBlock& roadBlock);
};

}  // namespace Brivo::JobQueueJobs
