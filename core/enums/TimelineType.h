#pragma once
// The mission cut-scenes; a value's name is the key of its template below "Timeline/".
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

enum class TimelineType : std::uint8_t {
    None = 0,
    Mission_1_Saving_Vuzedav = 1,
    COUNT = 2,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::TimelineType> : Brivo::Enums::EnumRangeOf<0, 2> {};
