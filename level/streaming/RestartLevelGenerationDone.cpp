#include "level/streaming/RestartLevelGenerationDone.h"

namespace Brivo::JobQueueJobs {

Varnel::JobQueue::UPDATE_STATUS RestartLevelGenerationDone::Update(Varnel::JobQueue&) { return UPDATE_STATUS::Done; }

}  // namespace Brivo::JobQueueJobs
