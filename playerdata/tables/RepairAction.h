#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// What one town-repair step does to its part.
enum class RepairAction : std::uint8_t { None = 0, Show = 1, Hide = 2, AnimateAppear = 3, AnimateDisappear = 4 };

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::RepairAction> : Brivo::Enums::EnumRangeOf<0, 4> {};
