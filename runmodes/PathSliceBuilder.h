#pragma once
// The look-ahead grid of the track: 5 height rows by 3 lanes, each cell a ring of slices of free
// (Good) or blocked (Bad) road along z, built from one forward ray per tick. The character's safe-
// lane warps and the autopilot read it; the builder itself never moves anything. One per level
// scene, main thread only.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "runmodes/LaneSlices.h"
#include "runmodes/PathSlice.h"

namespace engine {
class Transform;
}

namespace Brivo {

class PathSliceBuilder : public engine::Component {
public:
    using FieldType = PathSliceFieldType;
    using GroundType = PathSliceGroundType;
    using ForceChange = PathSliceForceChange;
    using Slice = PathSlice;
    using LaneSlices = Brivo::LaneSlices;

    static constexpr std::int32_t CountRows = 5;
    static constexpr std::int32_t CountCols = 3;
    static constexpr std::size_t RaycastBufferSize = 20;

    // Authored per cell: where its ray runs (x lateral, y above the ground) and the type every slice
    // of the cell starts with.
    struct LaneInfo {
        glm::vec2 Offset{0.0f};
        std::uint8_t Row = 0;
        std::uint8_t Col = 0;
        FieldType DefaultFieldType = FieldType::Good;
        GroundType DefaultGroundType = GroundType::Grounded;
    };

    // One hit along a ray: where its collider begins and ends in z, and what closes a slice there.
    struct RaycastHitEntryExit {
        float EntryZ = 0;
        float ExitZ = 0;
        PathSliceForceChange ForceChange = PathSliceForceChange::None;
    };

    static inline engine::Ref<PathSliceBuilder> Instance;

    engine::Ref<engine::Transform> FollowTargetZ;
    // A number here is taken as the near limit instead of the camera's z.
    float FollowTargetZOverride = std::numeric_limits<float>::quiet_NaN();
    std::int32_t noSliceBelowErrorPrinted = 0;
    float LimitNearZ = 0;
    float MaxDistanceAfterTarget = 100;
    float RayDistance = 50;
    float YOffset = 0;
    float MinSpaceForGoodSlice = 0;
    std::int32_t UseOnlyRow = -1;
    std::int32_t UseOnlyCol = -1;
    std::array<LaneInfo, CountRows * CountCols> LaneInfos{};
    // +infinity: paused until the level manager enables building.
    float DelaySeconds = std::numeric_limits<float>::infinity();
    std::array<engine::RaycastHit, RaycastBufferSize> RaycastResults{};
    std::array<std::array<LaneSlices, CountCols>, CountRows> MyLaneSlices{};
    std::vector<RaycastHitEntryExit> ListEntryExit;
    std::int32_t CurrentRow = 0;
    std::int32_t CurrentCol = 0;
    float DeltaTimeAccumulated = 0;
    std::int32_t somethingDone = 0;

    PathSliceBuilder();

    static void Register();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The frame step with its inputs given: frame time and the running mode's speed multiplier
    // (ticks run 30 times a second at the starting speed, proportionally more often when faster).
    void Advance(float deltaTime, float speedMultiplier);

    // The level's far activated z less 40 m; no ray runs past it. Minus infinity without a level.
    float LimitFarZ() const;
    void ResetToNewYHeight(float posY);
    void ResetToNewYHeightAndZPos(float posY, float posZ);
    // Column by lane width, row by the first row height above y (row 1 when none is).
    void GetRowColFromWorldPos(float x, float y, float z, std::int32_t& row, std::int32_t& col) const;
    static glm::vec3 WorldPositionFromRowCol(std::int32_t row, std::int32_t col, float z);

    // 1 when it cast a ray on the cell, 0 when it skipped it.
    std::int32_t TryStep(std::int32_t row, std::int32_t col);
    void InitSlices(std::int32_t row, std::int32_t col);
    void SortRaycastHits(std::int32_t countHit, std::vector<RaycastHitEntryExit>& outList, std::int32_t row, std::int32_t col,
                         float startZ, float distanceAvailable);
    // Debugging: one step on every cell (or on UseOnlyRow / UseOnlyCol).
    void DoStep();

    LaneSlices& Cell(std::int32_t row, std::int32_t col) {
        return MyLaneSlices[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    const LaneSlices& Cell(std::int32_t row, std::int32_t col) const {
        return MyLaneSlices[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    static bool InGrid(std::int32_t row, std::int32_t col) { return row >= 0 && row < CountRows && col >= 0 && col < CountCols; }
    static std::int32_t Array2dTo1d(std::int32_t row, std::int32_t col, std::int32_t width) { return col + row * width; }
    static void Array1dTo2d(std::int32_t index, std::int32_t width, std::int32_t& row, std::int32_t& col) {
        row = index / width;
        col = index % width;
    }

private:
    // Classifies the sorted entries of one ray into closed and grown slices of the cell.
    void ClassifyEntries(LaneSlices& cell, std::int32_t row, std::int32_t col, float startZ, float distance);
};

}  // namespace Brivo
