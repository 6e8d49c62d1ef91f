#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The playable characters; character records are indexed by the value minus 1.
enum class Character : std::uint8_t {
    None = 0,
    Yolvar = 1,
    Roduredo = 2,
    DiroVude = 3,
    ZuzirOreRo = 4,
    RudiVe = 5,
    COUNT = 6,
};

template <>
struct EnumRange<Character> : EnumRangeOf<0, 6> {};

}  // namespace Brivo::Enums
