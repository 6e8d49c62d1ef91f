/*
 * Restarts the track in two passes through the job queue. The first pass resets generation
 * positions and spawn limits, switches to the site the fog shows and queues the pooling of old
 * blocks; the second, a fresh job with State 1, lays the new blocks. Queueing them in that order
 * puts the clean-up ahead of the new track. The final job queued, RestartLevelGenerationDone,
 * signals the end to whoever waits for it.
 */
#include "level/streaming/RestartLevelGeneration.h"

#include <limits>
#include <memory>

#include "core/logging/Log.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/LevelController_ActivateNextBlock.h"
#include "level/streaming/LevelController_CheckActivesForPooling.h"
#include "level/streaming/LevelController_CheckChangeSite.h"
#include "level/streaming/LoadAndActivateStartingBlock.h"
#include "level/streaming/RestartLevelGenerationDone.h"

namespace Brivo::JobQueueJobs {

namespace {

// The site the fog shows (the one it fades to); the current site without a fog template.
std::shared_ptr<SiteTemplate> FogSite(const LevelManager& level) {
    // The fade target comes before the fog's present site, so a restart in the middle of a fade
    // continues with the site being faded to.
    if (level.Effects.NextSiteTemplateForFog) return level.Effects.NextSiteTemplateForFog;
    if (level.Effects.SiteTemplateForFog) return level.Effects.SiteTemplateForFog;
    return level.CurrentSiteTemplate;
}

}  // namespace

Varnel::JobQueue::UPDATE_STATUS RestartLevelGeneration::Update(Varnel::JobQueue& jobQueue) {
    if (!LevelManager::Instance()) return UPDATE_STATUS::Done;
    return State == 0 ? Clear(jobQueue) : Rebuild(jobQueue);
}

Varnel::JobQueue::UPDATE_STATUS RestartLevelGeneration::Clear(Varnel::JobQueue& jobQueue) {
    LevelManager& level = *LevelManager::Instance();
    level.zPosForNextBlock = level.zPosFarActivated = -5;
    const std::shared_ptr<SiteTemplate> fog = FogSite(level);
    if (fog) {
        level.BlockGenYPosition = fog->startingHeight * LevelManager::LayerHeight();
        // Rebuild takes its blocks from the current site template, so the switch has to happen in
        // this pass for the new track to match the fog.
        if (level.CurrentSite() != fog->site) level.ChangeCurrentSiteTemplate(fog);
    }
    jobQueue.AddToQueue(std::make_shared<LevelController_CheckActivesForPooling>(true, false)->SetRandomIndex(RandomIndex), false);
    for (auto& limit : level.PowerupSpawnLimits) {
        limit.LimitWorldPosZ = 100;
        limit.LastSpawnWorldPosZ = 0;
    }
    // This must follow the loop, which would otherwise put the limit back to 100. A random value
    // of 0.25 gives 1000 + 200 * (0.5 - 1) = 900.
    level.PowerupSpawnLimits[static_cast<std::size_t>(POWERUPSPAWNGROUP::CannonCollectable)].LimitWorldPosZ =
        1000 + 200 * (2 * LevelManager::RandomFloat(RandomIndex) - 1);
    // The second pass is a new job, so the follow target and the random index have to be handed
    // over explicitly.
    auto next = std::make_shared<RestartLevelGeneration>(followTargetZOverride);
    next->State = 1;
    jobQueue.AddToQueue(next->SetRandomIndex(RandomIndex), false);
    return UPDATE_STATUS::Done;
}

Varnel::JobQueue::UPDATE_STATUS RestartLevelGeneration::Rebuild(Varnel::JobQueue& jobQueue) {
    LevelManager& level = *LevelManager::Instance();
    if (PausedState1) {
        // The wait goes on behind the other queued jobs: the job queues itself again, counting
        // its frames from the start.
        if (Index++ < kWaitFramesPerCopy) return UPDATE_STATUS::YieldFrame;
        Index = 0;
        jobQueue.AddToQueue(shared_from_this(), false);
        return UPDATE_STATUS::Done;
    }
    SiteTemplate* site = level.CurrentSiteTemplate.get();
    auto first = LoadAndActivateStartingBlock::Update(jobQueue, RandomIndex, false, site, 0, MovementDirection::Forward, nullptr, 0);
    // The distance laid so far; a missing starting block counts as 0 and the loop below tries to
    // fill the whole stretch.
    float a = first ? first->Distance() : 0.0f;
    level.SetBlockGenerationOnHoldUntil(-std::numeric_limits<float>::infinity());
    // A call that returns no block adds no distance but still counts, so the call limit ends the
    // loop even when nothing can be placed. The steps after it run either way.
    for (int calls = 0; a < LevelManager::LookAheadDistance; ++calls) {
        if (calls == LevelController_CheckChangeSite::kEntranceFillCalls) {
            Varnel::Log::WriteError("block spawning failed");
            break;
        }
        if (auto p = LevelController_ActivateNextBlock::Update(jobQueue, RandomIndex, true, site, MovementDirection::Forward, nullptr, true))
            a += p->Distance();
    }
    // The distance counters start from the length really laid, which can fall short of the
    // look-ahead distance after a failed fill.
    level.ResetCheckPosDistanceCounter(a);
    level.SetSiteDistanceTimer(level.CurrentSite(), a);
    // Setting both fog templates to the same site leaves no fade pending.
    level.Effects.SiteTemplateForFog = level.Effects.NextSiteTemplateForFog = level.CurrentSiteTemplate;
    level.Effects.SiteCustomColorEffect = 1;
    jobQueue.AddToQueue(std::make_shared<RestartLevelGenerationDone>(followTargetZOverride)->SetRandomIndex(RandomIndex), false);
    return UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
