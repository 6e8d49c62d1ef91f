#include "level/streaming/JunctionRotation.h"

#include "level/road/BlockPromise.h"

namespace Brivo::JobQueueJobs {

JunctionRotation::JunctionRotation(Enums::GLOBALTYPE direction, std::shared_ptr<BlockPromise> junction, Enums::Site routeSite)
    : JunctionDirection(direction), site(routeSite), blockPromise(std::move(junction)) {}

Varnel::JobQueue::UPDATE_STATUS JunctionRotation::Update(Varnel::JobQueue&) { return UPDATE_STATUS::Done; }

}  // namespace Brivo::JobQueueJobs
