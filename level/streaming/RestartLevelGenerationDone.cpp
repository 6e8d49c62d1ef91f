/*
 * Restarts the look-ahead grid at the starting height of the fog's target site, else of the
 * current site, else at the current ground height, and then raises Done. Done is raised even
 * without a level manager, so a waiting caller is released.
 */
#include "level/streaming/RestartLevelGenerationDone.h"

#include "level/LevelManager.h"
#include "level/site/SiteTemplate.h"

namespace Brivo::JobQueueJobs {

Varnel::JobQueue::UPDATE_STATUS RestartLevelGenerationDone::Update(Varnel::JobQueue&) {
    if (LevelManager* level = LevelManager::Instance()) {
        const auto& fog = level->Effects.NextSiteTemplateForFog ? level->Effects.NextSiteTemplateForFog : level->CurrentSiteTemplate;
        level->RestartLookAheadGrid(fog ? fog->startingHeight * LevelManager::LayerHeight() : level->CurrentGroundY(),
                                    followTargetZOverride);
    }
    Done = true;
    return UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
