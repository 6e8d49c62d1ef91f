/*
 * Turns a 64-bit save slot into text. A new slot needs its own case here, or it is shown as its
 * bare number, as 9 is now.
 */
#include "playerdata/data/LongValues.h"

namespace Varnel::UserDataHandling {

std::string ToString(LongValues value) {
    switch (value) {
        case LongValues::None: return "None";
        case LongValues::Mission_Timer: return "Mission_Timer";
        case LongValues::PluginUserId1: return "PluginUserId1";
        case LongValues::PluginUserId2: return "PluginUserId2";
        case LongValues::MAX: return "MAX";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Varnel::UserDataHandling
