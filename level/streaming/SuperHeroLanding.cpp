/*
 * Moves from a first pass through a wait for the loads to queueing the rebuild, keeping its place
 * in State between calls. The rebuild gets 0 as its follow target.
 */
#include "level/streaming/SuperHeroLanding.h"

#include "level/LevelManager.h"
#include "level/streaming/RestartLevelGeneration.h"
#include "level/streaming/RestartLevelGenerationDone.h"

namespace Brivo::JobQueueJobs {

Varnel::JobQueue::UPDATE_STATUS SuperHeroLanding::Update(Varnel::JobQueue& jobQueue) {
    switch (State) {
        case 0: State = 1; return UPDATE_STATUS::CallAgain;
        case 1:
            // Null entries count as finished, and an empty list passes straight on.
            for (const auto& load : pendingLoads)
                if (load && !load->IsFinished()) return UPDATE_STATUS::AsyncLoad;
            State = 2;
            return UPDATE_STATUS::CallAgain;
        default:
            jobQueue.AddToQueue(std::make_shared<RestartLevelGeneration>(0.0f)->SetRandomIndex(
                                    static_cast<std::uint8_t>(LevelManager::RANDOMGENS::Update_CheckPlayerPosition)),
                                false);
            // Lowered here so that a flag left up by an earlier rebuild is not mistaken for the
            // end of this one.
            RestartLevelGenerationDone::Done = false;
            return UPDATE_STATUS::Done;
    }
}

}  // namespace Brivo::JobQueueJobs
