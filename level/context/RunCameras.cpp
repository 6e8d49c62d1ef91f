#include "level/context/RunCameras.h"

namespace Brivo {

RunCameras& RunCameras::None() {
    static RunCameras none;
    return none;
}

}  // namespace Brivo
