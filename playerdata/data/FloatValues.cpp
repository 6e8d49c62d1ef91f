/*
 * Turns a float slot into text; a value without a case falls through to its number, so 7 gives
 * "7".
 */
#include "playerdata/data/FloatValues.h"

namespace Varnel::UserDataHandling {

std::string ToString(FloatValues value) {
    switch (value) {
        case FloatValues::None: return "None";
        case FloatValues::MAX: return "MAX";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Varnel::UserDataHandling
