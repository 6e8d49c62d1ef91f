#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// How a notification badge on a legacy button shows itself.
enum class NOTIFICATION_TYPE : std::uint8_t {
    NONE = 0,
    EXCLAMATION_MARK = 1,
    AVAILABLE_COUNT = 2,
    POINT_TO_CLICK = 3,
    POINT_ONLY = 4,
    HIGHLIGHT_ONLY = 5,
};

template <>
struct EnumRange<NOTIFICATION_TYPE> : EnumRangeOf<0, 5> {};

}  // namespace Brivo::Enums
