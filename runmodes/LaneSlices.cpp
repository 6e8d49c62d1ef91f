#include "runmodes/LaneSlices.h"

#include <limits>
#include <string>

#include "core/logging/Log.h"
#include "runmodes/PathSliceBuilder.h"

namespace Brivo {

namespace {

// Up to this many slices a walk beats the bisection.
constexpr std::int32_t kLinearSearchMax = 11;

std::int32_t Wrap(std::int32_t index) {
    const std::int32_t m = index % LaneSlices::MaxSlices;
    return m < 0 ? m + LaneSlices::MaxSlices : m;
}

}  // namespace

std::int32_t LaneSlices::FirstSliceIndex() const { return Wrap(SliceIndex - CountSlices + 1); }

std::int32_t LaneSlices::FindSlice(float worldPosZ) const {
    if (CountSlices <= 0) return -1;
    const std::int32_t first = FirstSliceIndex();
    if (CountSlices <= kLinearSearchMax) {
        std::int32_t found = -1;
        for (std::int32_t k = 0; k < CountSlices; ++k) {
            const std::int32_t i = Wrap(first + k);
            if (StartPosZ[static_cast<std::size_t>(i)] > worldPosZ) break;
            found = i;
        }
        return found;
    }
    // Bisection on unwrapped positions; a position before the oldest slice gives the oldest slot.
    std::int32_t lo = first;
    std::int32_t hi = first + CountSlices - 1;
    for (std::int32_t round = 0; round <= MaxSlices; ++round) {
        if (lo >= hi) return Wrap(lo);
        const std::int32_t mid = hi == lo + 1 ? hi : lo + (hi - lo) / 2;
        if (StartPosZ[static_cast<std::size_t>(Wrap(mid))] > worldPosZ) hi = mid - 1;
        else lo = mid;
    }
    Varnel::Log::WriteError("PathSliceBuilder - endless loop. begin " + std::to_string(first) + " end " + std::to_string(SliceIndex) +
                            " count " + std::to_string(CountSlices) + " begin2 " + std::to_string(lo) + " end2 " + std::to_string(hi));
    return -1;
}

void LaneSlices::GrowCurrentSlice(float endZ) {
    PathSlice& open = Slices[static_cast<std::size_t>(SliceIndex)];
    open.Distance = endZ - open.MyStartPosZ;
    FarZ = endZ;
}

void LaneSlices::EndSlice(PathSliceFieldType nextSliceFieldType, float endPosZ, PathSliceForceChange forceChange,
                          const PathSliceBuilder& builder) {
    // Slices wholly behind the camera go, but two always stay so a query just behind still answers.
    while (CountSlices >= 3 && Slices[static_cast<std::size_t>(FirstSliceIndex())].EndZ() < builder.LimitNearZ) --CountSlices;
    NearZ = Slices[static_cast<std::size_t>(FirstSliceIndex())].MyStartPosZ;
    // A full ring overwrites its oldest slot.
    if (CountSlices < MaxSlices) ++CountSlices;
    FarZ = endPosZ;

    PathSlice& closing = Slices[static_cast<std::size_t>(SliceIndex)];
    closing.Distance = endPosZ - closing.MyStartPosZ;
    closing.ForceChange = forceChange;
    closing.BuildDone = 1;

    SliceIndex = Wrap(SliceIndex + 1);
    PathSlice& open = Slices[static_cast<std::size_t>(SliceIndex)];
    open.MyStartPosZ = endPosZ;
    open.Distance = 0;
    open.CountSnapshots = 0;
    open.MyFieldType = nextSliceFieldType;
    // What closes the open slice is not known yet; a kind left from the slot's last round would
    // make a query treat it as ending at a trigger.
    open.ForceChange = PathSliceForceChange::None;
    open.BuildDone = 0;
    StartPosZ[static_cast<std::size_t>(SliceIndex)] = endPosZ;
}

void LaneSlices::Init(std::int32_t row, std::int32_t col, PathSliceFieldType defaultField, PathSliceGroundType defaultGround) {
    Row = row;
    Col = col;
    CurrentPos = glm::vec3(0.0f, 0.0f, NearZ);
    CountSlices = 1;
    SliceIndex = 0;
    FarZ = NearZ;
    InsideColliderAfterZ = -std::numeric_limits<float>::infinity();
    InsideColliderUntilZ = -std::numeric_limits<float>::infinity();
    for (PathSlice& slice : Slices) {
        slice = PathSlice{};
        slice.MyFieldType = defaultField;
        slice.MyGroundType = defaultGround;
    }
    Slices[0].MyStartPosZ = NearZ;
    StartPosZ.fill(0.0f);
    StartPosZ[0] = NearZ;
}

}  // namespace Brivo
