#include "level/streaming/LevelController_ChangeSite.h"

#include "level/LevelController.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/site/SiteTemplate.h"

namespace Brivo::JobQueueJobs {

LevelController_ChangeSite::LevelController_ChangeSite(Enums::Site site, bool resetLimit, bool roadEnds, float height,
                                                       Enums::BlockType type)
    : newSite(site), resetBlockGenerationLimit(resetLimit), endOfRoad(roadEnds), blockType(type), heightChange(height) {
    ++LevelController::ChangeSite::ChangeSiteOngoingCount;
    if (const LevelManager* level = LevelManager::Instance()) usingPredefinedBlocks = level->UsingPredefinedBlocks(newSite);
}

LevelController_ChangeSite::~LevelController_ChangeSite() { End(); }

void LevelController_ChangeSite::End() {
    if (ended_) return;
    ended_ = true;
    ChangeSiteOngoing = false;
    --LevelController::ChangeSite::ChangeSiteOngoingCount;
}

Varnel::JobQueue::UPDATE_STATUS LevelController_ChangeSite::Update(Varnel::JobQueue&) {
    End();
    return UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
