#include "runmodes/PathSliceBuilder.h"

namespace Brivo {

PathSliceBuilder::PathSliceBuilder() { ListEntryExit.reserve(RaycastBufferSize); }
void PathSliceBuilder::Register() {}
void PathSliceBuilder::Awake() {}
void PathSliceBuilder::Start() {}
void PathSliceBuilder::Update() {}
void PathSliceBuilder::OnDestroy() {}
void PathSliceBuilder::Advance(float, float) {}
float PathSliceBuilder::LimitFarZ() const { return -std::numeric_limits<float>::infinity(); }
void PathSliceBuilder::ResetToNewYHeight(float) {}
void PathSliceBuilder::ResetToNewYHeightAndZPos(float, float) {}
void PathSliceBuilder::GetRowColFromWorldPos(float, float, float, std::int32_t& row, std::int32_t& col) const { row = 1; col = 1; }
glm::vec3 PathSliceBuilder::WorldPositionFromRowCol(std::int32_t, std::int32_t, float z) { return {0, 0, z}; }
std::int32_t PathSliceBuilder::TryStep(std::int32_t, std::int32_t) { return 0; }
void PathSliceBuilder::InitSlices(std::int32_t, std::int32_t) {}
void PathSliceBuilder::SortRaycastHits(std::int32_t, std::vector<RaycastHitEntryExit>&, std::int32_t, std::int32_t, float, float) {}
void PathSliceBuilder::DoStep() {}
void PathSliceBuilder::ClassifyEntries(LaneSlices&, std::int32_t, std::int32_t, float, float) {}

}  // namespace Brivo
