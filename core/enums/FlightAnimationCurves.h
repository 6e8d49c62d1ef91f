#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The path curve of an object flying to a target on the screen. Random (0) is a real curve.
enum class FlightAnimationCurves : std::int32_t {
    Random = 0,
    CollectableFlyStraight = 1,
    NearMissAppearAndFloat = 2,
    COUNT = 3,
};

template <>
struct EnumRange<FlightAnimationCurves> : EnumRangeOf<0, 3> {};

}  // namespace Brivo::Enums
