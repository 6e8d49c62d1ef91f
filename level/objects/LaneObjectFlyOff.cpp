// Stand-in until the level's fly-off list is there.
#include "level/objects/LaneObject.h"

namespace Brivo {

void LaneObject::FlyOff(bool, bool) {}
void LaneObject::FlyOffEnd() {}

}  // namespace Brivo
