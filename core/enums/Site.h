#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The playable areas of the track; their names are parts of asset key paths.
enum class Site : std::uint8_t {
    None = 0,
    MiniScene_MiniTown = 1,
    MiniScene_SweetTown = 2,
    MiniScene_FossilMuseum = 3,
    MiniScene_YouLeYuan = 4,
    MiniScene_Plante = 5,
    COUNT = 6,
};

template <>
struct EnumRange<Site> : EnumRangeOf<0, 6> {};

}  // namespace Brivo::Enums
