#include "level/context/RunHost.h"

namespace Brivo {

RunHost& RunHost::None() {
    static RunHost none;
    return none;
}

}  // namespace Brivo
