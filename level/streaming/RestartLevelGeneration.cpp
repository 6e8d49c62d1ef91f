#include "level/streaming/RestartLevelGeneration.h"

namespace Brivo::JobQueueJobs {

Varnel::JobQueue::UPDATE_STATUS RestartLevelGeneration::Update(Varnel::JobQueue&) { return UPDATE_STATUS::Done; }

}  // namespace Brivo::JobQueueJobs
