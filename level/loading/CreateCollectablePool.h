#pragma once
// Creates the object pool of one collectable type, registered in the level's pools under the type,
// and fills it one instance per step. A pool that already exists is filled, not replaced. Always
// adds at least one item: count - i when i starts below count.
#include <cstdint>
#include <memory>
#include <string>

#include "core/enums/LaneObjectType.h"
#include "core/jobs/JobQueue.h"
#include "core/pool/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Brivo {

class CreateCollectablePool : public Varnel::JobQueue::JobBase {
public:
    static constexpr std::uint8_t kStateFinding = 0;
    static constexpr std::uint8_t kStateFilling = 1;
    static constexpr std::uint8_t kStateFinished = 255;

    CreateCollectablePool(Enums::LaneObjectType collectableType, std::int32_t count, engine::Transform* parent,
                          std::uint8_t assetIndex, std::uint8_t type);

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.CreateCollectablePool"; }

    Enums::LaneObjectType collectableType = Enums::LaneObjectType::None;
    // Capacity of a new pool and the item number at which filling stops.
    std::int32_t count = 0;
    engine::Ref<engine::Transform> parent;
    std::uint8_t assetIndex = 0;
    std::uint8_t type = 0;
    // The pool's anchor: reads none should the level's pools go first.
    std::shared_ptr<Varnel::Base::ObjectPool*> pool;
    // The next item number; the creator may preset it.
    std::int32_t i = 0;

private:
    UPDATE_STATUS Fill();
};

}  // namespace Brivo
