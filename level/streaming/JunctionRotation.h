#pragma once
// Turns the whole built track about the junction pivot once the player has entered a side route, so
// that the route taken runs along +z again. Waits for every queued block first; a wait that does not
// end within kMaxWaitFrames is logged and the turn goes on with the blocks that are built, so the
// run never stands still for ever.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/enums/GLOBALTYPE.h"
#include "core/enums/Site.h"
#include "core/jobs/JobQueue.h"

namespace Brivo {
class BlockPromise;
}

namespace Brivo::JobQueueJobs {

class JunctionRotation : public Varnel::JobQueue::JobBase {
public:
    // Frames the turn waits for the queued blocks before it gives up.
    static constexpr std::int32_t kMaxWaitFrames = 600;

    JunctionRotation(Enums::GLOBALTYPE JunctionDirection, std::shared_ptr<Brivo::BlockPromise> blockPromise, Enums::Site site);

    glm::vec3 degrees{0.0f};
    float inTime = 0;
    std::vector<std::shared_ptr<Brivo::BlockPromise>> transformsToRotate;
    // Junction_Right or Junction_Left.
    Enums::GLOBALTYPE JunctionDirection = Enums::GLOBALTYPE::None;
    // The site of the route taken.
    Enums::Site site = Enums::Site::None;
    std::shared_ptr<Brivo::BlockPromise> blockPromise;
    float rTime = 0;
    glm::quat fromAngle{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toAngle{1.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t max = 0;
    glm::vec3 rotatorPos{0.0f};
    std::vector<glm::vec3> startPositions;
    std::vector<glm::quat> startRotations;
    float startPosZ = 0;
    std::int32_t waitedFrames = 0;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.JunctionRotation"; }

private:
    UPDATE_STATUS Begin(Varnel::JobQueue& jobQueue);
    UPDATE_STATUS Finish(Varnel::JobQueue& jobQueue);
    void PlaceBlocks(const glm::quat& q, bool storePositions);
};

}  // namespace Brivo::JobQueueJobs
