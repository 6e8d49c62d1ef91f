/*
 * Supplies one shared do-nothing screens object, built at the first call.
 */
#include "level/context/RunScreens.h"

namespace Brivo {

RunScreens& RunScreens::None() {
    static RunScreens none;
    return none;
}

}  // namespace Brivo
