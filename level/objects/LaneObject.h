#pragma once
// An obstacle, ramp, trigger object or collectable placed in a road block, as far as the road block
// owns and pools it: its type, its pool record, its group children and the hook told before it goes
// back to its pool. Behaviour (hits, reactions, movement, curves) comes with the lane objects' step.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "app/enums/LaneObjectType.h"
#include "app/pool/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Brivo {

class RoadBlock;

class LaneObject : public engine::Component {
public:
    Enums::LaneObjectType ObjectType = Enums::LaneObjectType::None;
    // None for an object that does not come from a pool.
    Varnel::Base::ObjectPool::ItemPtr MyPoolItem;
    engine::Ref<Brivo::RoadBlock> myRoadBlock;
    std::vector<engine::Ref<LaneObject>> MyChildObjects;
    std::int32_t MySiblingIndex = -1;
    bool isChild = false;

    // Called before the object goes back to its pool.
    virtual void AboutToReturnToPool(RoadBlock& block);
    // Where child k of a curved group stands at the given speed, relative to this parent.
    virtual glm::vec3 GetCurvedChildOffset(std::int32_t childIndex, float speed) const;
};

}  // namespace Brivo
