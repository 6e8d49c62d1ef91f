// The level manager's site changes and junctions: the site-change pacing, the entry into a
// junction's side route, the site-change job of a layer change or site trigger, and the rebuilds
// after a teleport or the super-hero flight.
#include <limits>
#include <string>

#include "core/jobs/JobQueue.h"
#include "core/logging/Log.h"
#include "level/LevelManager.h"
#include "level/data/FeatureOnOff.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/JunctionRotation.h"
#include "level/streaming/JunctionRotationDone.h"
#include "level/streaming/LevelController_ChangeSite.h"
#include "level/streaming/LevelController_CheckChangeSite.h"
#include "level/streaming/RestartLevelGeneration.h"
#include "level/streaming/SuperHeroLanding.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/PathSliceBuilder.h"

namespace Brivo {

namespace {

// The site-change, junction-rotation and landing jobs are queued with this one random stream
// index; the site check and the generation restart pass RANDOMGENS entries of their own.
constexpr auto kJobStream = static_cast<std::uint8_t>(LevelManager::RANDOMGENS::BasicRunnerController);

}  // namespace

// Does nothing while a junction waits to be entered, while the timer is above 0 or before a queue
// exists. Otherwise it runs the site check directly on the queue, and forced changes are allowed
// only if no distance was on hold.
void LevelManager::CheckChangeSiteTimer() {
    if (WaitingToEnterJunctionNoActiveCheck() || siteDistanceTimer > 0 || !MyJobQueue) return;
    bool allowForcedChange = true;
    if (siteDistanceTimerOnHold > 0) {
        // The held distance is added to the timer, not assigned, so an overshoot still counts: a
        // timer at -3 with 50 on hold becomes 47. Clearing the hold makes it apply once, and the
        // check below still runs in this call.
        siteDistanceTimer += siteDistanceTimerOnHold;
        siteDistanceTimerOnHold = 0;
        allowForcedChange = false;
    }
    JobQueueJobs::LevelController_CheckChangeSite::Update(*MyJobQueue, static_cast<std::uint8_t>(RANDOMGENS::Update_CheckChangeSite),
                                                          allowForcedChange);
}

// Returns the queued job so that the caller can follow it, or null when there is no queue. A null
// roadBlock is allowed here and is handed on to ExitingBlockBecauseOfTransition as it is.
std::shared_ptr<JobQueueJobs::LevelController_ChangeSite> LevelManager::ChangeSite(Enums::Site newSite, bool resetBlockGenerationLimit,
                                                                                   bool endOfRoad, float heightChange,
                                                                                   RoadBlock* roadBlock, bool insertAfterCurrent) {
    if (!MyJobQueue) {
        Varnel::Log::WriteError("Site change to " + Enums::ToString(newSite) + " without a level queue");
        return nullptr;
    }
    // The fog turns towards the new site at once, before the job has run; a site without a
    // template leaves the fog unchanged.
    if (auto t = JobQueueJobs::LevelController_CheckChangeSite::TemplateOf(newSite)) ChangeFogSiteTemplate(t, newSite);
    const Enums::BlockType type =
        roadBlock && roadBlock->MyBlockTemplate ? roadBlock->MyBlockTemplate->BlockType : Enums::BlockType::Default;
    auto job = std::make_shared<JobQueueJobs::LevelController_ChangeSite>(newSite, resetBlockGenerationLimit, endOfRoad, heightChange, type);
    // The position is both stored in the job and given to AddToQueue, so the two have to agree.
    job->insertAfterCurrent = insertAfterCurrent;
    MyJobQueue->AddToQueue(job->SetRandomIndex(kJobStream), insertAfterCurrent);
    ExitingBlockBecauseOfTransition(roadBlock);
    return job;
}

// Stops the player, holds block generation, queues the rotation and makes the junction's block the
// current one. RotatingWithJunction is set here and not cleared here, so further calls are refused
// until other code clears it.
void LevelManager::JunctionEntered(Enums::GLOBALTYPE JunctionDirection, const std::shared_ptr<BlockPromise>& blockPromise,
                                   Enums::Site site) {
    const bool turn = JunctionDirection == Enums::GLOBALTYPE::Junction_Right || JunctionDirection == Enums::GLOBALTYPE::Junction_Left;
    // These checks come before any state is touched, so a refused call leaves movement, hold and
    // statistics as they were. The one error text also covers a null promise.
    if (!turn || RotatingWithJunction || !blockPromise) {
        Varnel::Log::WriteError("Tried to enter junction even when transition was already on going or JunctionDirection was bad!");
        return;
    }
    Brivo::MainCharacterController* player = MainCharacterController.Get();
    BaseMovementController* controller = player ? player->ActiveController.Get() : nullptr;
    if (controller) {
        controller->ForceStopAllMovement();
        const GeneralConfigsAsset* configs = DataHandler::Configs();
        // Without configs the duration is the one a default-made asset carries, so the jump is
        // cancelled either way.
        controller->CancelJump(configs ? configs->MovementTransitionDuration : GeneralConfigsAsset{}.MovementTransitionDuration, true);
    }
    // No finite time reaches infinity, so the hold lasts until the field is overwritten, as
    // GenerationHoldPassed does with minus infinity.
    blockGenerationOnHoldUntil = std::numeric_limits<float>::infinity();
    RotatingWithJunction = true;
    if (MyJobQueue)
        MyJobQueue->AddToQueue(
            std::make_shared<JobQueueJobs::JunctionRotation>(JunctionDirection, blockPromise, site)->SetRandomIndex(kJobStream), false);
    if (RuntimeStatisticsData* stats = RuntimeStatisticsData::ThisRun()) stats->AddValue(Enums::RUNTIMESTAT::JunctionsTaken, 1);
    if (controller && player) controller->AdjustCameraToLane(GetClosestLane(player->transform()->position().x));
    RoadBlock* block = blockPromise->roadBlock.Get();
    // A promise without a block, or one whose block is already current, skips this, so the current
    // block's collectables are not returned to the pool by entering it again.
    if (block && block != currentRoadBlock.Get()) {
        SetCurrentBlock(block);
        block->ReturnCollectablesToPool(true);
        block->PlayerVisitedBlock = 2;
    }
}

std::shared_ptr<JobQueueJobs::SuperHeroLanding> LevelManager::StartSuperHeroLanding() {
    // The flag is static, so it is shared by all RestartLevelGeneration jobs, and it is set before
    // the landing job is queued.
    JobQueueJobs::RestartLevelGeneration::PausedState1 = true;
    auto job = std::make_shared<JobQueueJobs::SuperHeroLanding>();
    // Unlike ChangeSite, this returns a job even without a queue; that job has then not been
    // queued.
    if (MyJobQueue) MyJobQueue->AddToQueue(job->SetRandomIndex(kJobStream), false);
    return job;
}

std::shared_ptr<JobQueueJobs::RestartLevelGeneration> LevelManager::QueueRestartLevelGeneration(float followTargetZOverride) {
    auto job = std::make_shared<JobQueueJobs::RestartLevelGeneration>(followTargetZOverride);
    if (MyJobQueue)
        MyJobQueue->AddToQueue(job->SetRandomIndex(static_cast<std::uint8_t>(RANDOMGENS::Update_CheckPlayerPosition)), false);
    return job;
}

void LevelManager::GenerationHoldPassed() {
    // Minus infinity lies before any time, which ends the hold set by JunctionEntered, even when
    // there is no queue for the job below.
    blockGenerationOnHoldUntil = -std::numeric_limits<float>::infinity();
    if (!MyJobQueue) return;
    auto job = std::make_shared<JobQueueJobs::JunctionRotationDone>(nullptr);
    // Setting the state before queueing makes the job begin at its passed state, with no promise
    // given to it.
    job->State = JobQueueJobs::JunctionRotationDone::kPassedState;
    MyJobQueue->AddToQueue(job, false);
}

void LevelManager::ResetLookAheadGrid(float y) {
    if (PathSliceBuilder* grid = PathSliceBuilder::Instance.Get()) grid->ResetToNewYHeight(y);
}

void LevelManager::RestartLookAheadGrid(float y, float followTargetZOverride) {
    PathSliceBuilder* grid = PathSliceBuilder::Instance.Get();
    if (!grid) return;
    grid->setEnabled(true);
    grid->ResetToNewYHeightAndZPos(y, 0);
    // The delay is set after the reset and before CheckEnablePathSliceBuilder, so that call finds
    // the grid at its new position and already delayed. The z override is written last, after
    // both.
    grid->DelaySeconds = std::numeric_limits<float>::infinity();
    CheckEnablePathSliceBuilder();
    grid->FollowTargetZOverride = followTargetZOverride;
}

}  // namespace Brivo
