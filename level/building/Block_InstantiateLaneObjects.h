#pragma once
// Places a block's lane objects and group holders under the lane-objects holder, one record per
// step, and queues one children's job per group right behind itself. Single collectables and the
// children of collectable groups are left to the collectables job.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/jobs/JobQueue.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "level/loading/MultiTemplateLoaderInt32.h"

namespace engine {
class BoxCollider;
}

namespace Brivo {
class BlockPromise;
class RoadBlock;
}  // namespace Brivo

namespace Brivo::JobQueueJobs {

class Block_InstantiateLaneObjects : public Varnel::JobQueue::JobBase {
public:
    Block_InstantiateLaneObjects(std::shared_ptr<Brivo::BlockPromise> blockPromise, bool editing)
        : MyBlockPromise(std::move(blockPromise)), forEditing(editing) {}
    ~Block_InstantiateLaneObjects() override;

    std::shared_ptr<Brivo::BlockPromise> MyBlockPromise;
    bool forEditing = false;
    std::int32_t totalObjects = 0;
    std::int32_t objectIndex = 0;
    std::optional<MultiTemplateLoaderInt32> multiLoader;
    engine::Ref<engine::Transform> laneObjectTransform;
    glm::vec3 localScaleForChildColliders{1.0f};
    std::vector<engine::BoxCollider*> listColliders;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.Block_InstantiateLaneObjects"; }

private:
    void StartLoads();
    // The template of slot objectIndex, or AsyncLoad while it loads; `ready` is false while waiting.
    MultiTemplateLoaderInt32::Template TakeSlot(bool child, bool& ready);
    UPDATE_STATUS PlaceObject(Varnel::JobQueue& jobQueue, RoadBlock& block);
    UPDATE_STATUS PlaceGroup(RoadBlock& block);
    UPDATE_STATUS QueueChildren(Varnel::JobQueue& jobQueue, RoadBlock& block);
    UPDATE_STATUS Next();
    // A block used again: replays the set-up of what it built instead of building.
    void Replay(RoadBlock& block);
};

}  // namespace Brivo::JobQueueJobs
