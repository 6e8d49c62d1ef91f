#pragma once
// The ring of slices of one look-ahead cell: the oldest slice lies just behind the camera, the newest
// (open) one is still being grown by the builder's rays. The start positions are kept in a flat
// array beside the records so a search never touches the records.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "runmodes/PathSlice.h"

namespace Brivo {

class PathSliceBuilder;

struct LaneSlices {
    static constexpr std::int32_t MaxSlices = 50;

    std::int32_t Row = 0;
    std::int32_t Col = 0;
    std::array<PathSlice, MaxSlices> Slices{};
    std::int32_t CountSlices = 0;
    std::int32_t SliceIndex = 0;
    std::uint8_t NeedReset = 1;
    glm::vec3 CurrentPos{0.0f};
    float NearZ = 0;
    float FarZ = 0;
    float InsideColliderAfterZ = 0;
    float InsideColliderUntilZ = 0;
    std::array<float, MaxSlices> StartPosZ{};

    // Ring slot of the oldest kept slice.
    std::int32_t FirstSliceIndex() const;
    // Ring slot of the last slice starting at or before worldPosZ; -1 when there is none (and, with
    // more than 11 slices, the oldest slot for a position before it).
    std::int32_t FindSlice(float worldPosZ) const;
    const PathSlice& Open() const { return Slices[static_cast<std::size_t>(SliceIndex)]; }
    void GrowCurrentSlice(float endZ);
    // Closes the open slice at endPosZ with the kind of what closed it and opens one of type next;
    // slices ending before the builder's near limit are dropped first, at least two are kept.
    void EndSlice(PathSliceFieldType nextSliceFieldType, float endPosZ, PathSliceForceChange forceChange,
                  const PathSliceBuilder& builder);
    // Empties the ring down to one open slice at NearZ of the given defaults.
    void Init(std::int32_t row, std::int32_t col, PathSliceFieldType defaultField, PathSliceGroundType defaultGround);
};

}  // namespace Brivo
