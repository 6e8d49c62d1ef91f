#include "level/road/RoadBlock.h"

#include "app/logging/Log.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromiseLevel.h"

namespace Brivo {

using Varnel::Log;

void RoadBlock::Awake() { MyTransform = transform(); }

void RoadBlock::OnDestroy() {}

void RoadBlock::SetData(const std::shared_ptr<BlockPromise>&) {}

void RoadBlock::SetupWithTemplate(Varnel::JobQueue&, std::uint8_t, bool, const std::shared_ptr<BlockPromise>&, bool, Enums::Site) {}

void RoadBlock::SetupLaneObject(bool, engine::Transform*, const BlockGroupSO::LaneObject&, std::int32_t, Enums::Site, std::uint8_t,
                                float, bool, std::int32_t) {}

glm::vec3 RoadBlock::ModifyLaneobjectPosition(glm::vec3 pos) const { return {pos.x * LaneObjectPosMult, pos.y, pos.z}; }

glm::vec3 RoadBlock::ModifyLaneobjectRotationEuler(glm::vec3 rot) const { return {rot.x, rot.y * LaneObjectPosMult, rot.z}; }

::Enums::LANE RoadBlock::GetLaneWithLaneIndex(std::int32_t laneCount, std::int32_t laneIndex) {
    if (laneCount == 3) return static_cast<::Enums::LANE>(laneIndex - 1);
    Log::WriteError("Unhandled lane count " + std::to_string(laneCount) + " index " + std::to_string(laneIndex));
    return ::Enums::LANE::Middle;
}

Varnel::Base::ObjectPool* RoadBlock::GetObjectPool(Enums::LaneObjectType) const { return nullptr; }
std::int32_t RoadBlock::ReturnCollectablesToPool(bool) { return 0; }
void RoadBlock::ReturnCollectableToPool(LaneObject&) {}
void RoadBlock::SetAsDefaultRoute() { AlternativeRoute = false; }
void RoadBlock::FixAllItemPositionsInPool() {}
void RoadBlock::RotateCollectables() {}
void RoadBlock::ChangeHidableCollectablesVisibility(const engine::SceneObject*) {}
void RoadBlock::CheckAlreadyCollectedLetters(const std::vector<char>&, const LaneObject*) {}
std::int32_t RoadBlock::CountCollectables() const { return 0; }

}  // namespace Brivo
