#pragma once
// Makes the children of one lane-object group, one per step, placed along the group by the road
// block. Queued by the lane-objects job right behind itself, one job per group.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/jobs/JobQueue.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class BoxCollider;
class TemplateAsset;
}  // namespace engine

namespace Brivo {
class RoadBlock;
}

namespace Brivo::JobQueueJobs {

class Block_InstantiateLaneObjectChilds : public Varnel::JobQueue::JobBase {
public:
    Block_InstantiateLaneObjectChilds(RoadBlock* roadBlock, engine::Transform* parent, std::int32_t parentIndex, bool forEditing,
                                      glm::vec3 colliderLocalScale, std::shared_ptr<engine::TemplateAsset> laneObjectTemplate);

    engine::Ref<RoadBlock> _myRoadBlock;
    std::int32_t ParentIndex = 0;
    bool forEditing = false;
    engine::Ref<engine::Transform> parent;
    std::shared_ptr<engine::TemplateAsset> laneObjectTemplate;
    glm::vec3 colliderLocalScale{1.0f};
    std::vector<engine::BoxCollider*> listColliders;

    // Flips the centres of the active box colliders below `holder` on the axes where `scale` is negative.
    static void FixBoxColliderCenters(std::vector<engine::BoxCollider*>& list, engine::Transform* holder, glm::vec3 scale);
    static bool AnyNegative(glm::vec3 v) { return v.x < 0 || v.y < 0 || v.z < 0; }

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.Block_InstantiateLaneObjectChilds"; }
};

}  // namespace Brivo::JobQueueJobs
