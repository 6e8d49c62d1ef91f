#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// A set of sites, the bit of site s being 1 << s.
enum class SiteFlags : std::int32_t {
    None = 0,
    MiniTown = 2,
    SweetTown = 4,
    FossilMuseum = 8,
    YouLeYuan = 16,
    Plante = 32,
    Any = -1,
};

template <>
struct EnumRange<SiteFlags> : EnumRangeOf<-1, 32, true> {};

}  // namespace Brivo::Enums
