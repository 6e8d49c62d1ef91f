/*
 * Turns a double slot into text; a value without a case falls through to its number, so 7 gives
 * "7".
 */
#include "playerdata/data/DoubleValues.h"

namespace Varnel::UserDataHandling {

std::string ToString(DoubleValues value) {
    switch (value) {
        case DoubleValues::None: return "None";
        case DoubleValues::MAX: return "MAX";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Varnel::UserDataHandling
