/*
 * Names an event level: 10 gives "Level_10", while 11 gives plain "11".
 */
#include "sdk/core/SdkEnums.h"

namespace Pellon {

std::string EventLevelName(EventLevel level) {
    const int n = static_cast<int>(level);
    if (n < 0 || n > 10) return std::to_string(n);
    return "Level_" + std::to_string(n);
}

}  // namespace Pellon
