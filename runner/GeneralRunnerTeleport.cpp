// The default runner's wormhole teleport to another site: the track is rebuilt from scratch.
#include "runner/GeneralRunner.h"

namespace Brivo {

engine::Routine GeneralRunner::PerformSiteChangeTeleport(Enums::Site, ::Enums::LANE, LaneObject*) { co_return; }

}  // namespace Brivo
