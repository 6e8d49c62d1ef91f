#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// How a mission's stages are played: one after another, or one chosen stage only.
enum class MissionTargetType : std::int32_t { IncrementalTargets = 0, SpecificTarget = 1 };

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::MissionTargetType> : Brivo::Enums::EnumRangeOf<0, 1> {};
