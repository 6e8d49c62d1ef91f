/*
 * Moves the level to another site as a job in three states. State 0 finds the last transition
 * block at or behind the player and ends early if the track is kept; state 1 removes old blocks
 * one per call from the back of ActiveBlocks; state 2 switches the site template and goes to
 * Finish, which restarts generation behind the blocks that remain. A shared count of ongoing
 * changes goes up in the constructor and down exactly once through End.
 */
#include "level/streaming/LevelController_ChangeSite.h"

#include <limits>

#include "core/logging/Log.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelController.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/LevelController_CheckChangeSite.h"
#include "level/streaming/LoadAndActivateStartingBlock.h"

namespace Brivo::JobQueueJobs {

namespace {

// An end-of-road template counts even while its block isn't built. The TransitionBlock flag is
// read through the live block, so it counts only once there is one.
bool IsTransition(const BlockPromise& p) {
    if (p.Template && p.Template->EndOfRoad) return true;
    const RoadBlock* b = p.roadBlock.Get();
    return b && b->MyBlockTemplate && b->MyBlockTemplate->TransitionBlock;
}

std::string PositionText(const glm::vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

LevelController_ChangeSite::LevelController_ChangeSite(Enums::Site site, bool resetLimit, bool roadEnds, float height,
                                                       Enums::BlockType type)
    : newSite(site), resetBlockGenerationLimit(resetLimit), endOfRoad(roadEnds), blockType(type), heightChange(height) {
    ++LevelController::ChangeSite::ChangeSiteOngoingCount;
    // Without a level the field keeps its zero value.
    if (const LevelManager* level = LevelManager::Instance()) usingPredefinedBlocks = level->UsingPredefinedBlocks(newSite);
}

LevelController_ChangeSite::~LevelController_ChangeSite() { End(); }

// Reached from Finish, from an Update without a level and from the destructor. The ended_ flag
// makes later calls do nothing, so the shared count can't be lowered twice for one job.
void LevelController_ChangeSite::End() {
    if (ended_) return;
    ended_ = true;
    ChangeSiteOngoing = false;
    --LevelController::ChangeSite::ChangeSiteOngoingCount;
}

Varnel::JobQueue::UPDATE_STATUS LevelController_ChangeSite::Update(Varnel::JobQueue& jobQueue) {
    LevelManager* level = LevelManager::Instance();
    if (!level) {
        End();
        return UPDATE_STATUS::Done;
    }
    if (State == 0) {
        lastTransitionBlock.reset();
        const float playerZ = level->PlayerZ();
        // Searches from the back, so the first hit is the latest such block in the list. It may
        // find none, and the pointer then stays null.
        for (auto it = level->ActiveBlocks.rbegin(); it != level->ActiveBlocks.rend(); ++it)
            if ((*it)->Position.z <= playerZ && IsTransition(**it)) {
                lastTransitionBlock = *it;
                break;
            }
        if (KeepsTrack()) return Finish(jobQueue);
        // With an empty list this is -1; RemoveOne then removes nothing and passes to state 2 on
        // its first call.
        Index = static_cast<std::int16_t>(level->ActiveBlocks.size()) - 1;
        State = 1;
        return UPDATE_STATUS::CallAgain;
    }
    if (State == 1) return RemoveOne();
    // The template changes only after the old blocks are off the road. If there is none, the job
    // still finishes, so the count of ongoing changes is released.
    if (auto t = LevelController_CheckChangeSite::TemplateOf(newSite))
        level->ChangeCurrentSiteTemplate(t);
    else
        Varnel::Log::WriteError("Site change to a site without a template: " + Enums::ToString(newSite));
    return Finish(jobQueue);
}

Varnel::JobQueue::UPDATE_STATUS LevelController_ChangeSite::RemoveOne() {
    LevelManager& level = *LevelManager::Instance();
    auto& blocks = level.ActiveBlocks;
    // The first promise stays: the player stands on it.
    if (Index > 0 && Index < static_cast<std::int32_t>(blocks.size())) {
        // A copy, not a reference: the promise is still used after its entry is erased from the
        // list.
        const std::shared_ptr<BlockPromise> p = blocks[static_cast<std::size_t>(Index)];
        RoadBlock* b = p->roadBlock.Get();
        if (!b) {
            Varnel::Log::WriteError("Block not activated yet? " + PositionText(p->Position));
            p->Position = glm::vec3(100, 100, 0);
        } else if (p->Template && p->Template->Site != newSite && p != lastTransitionBlock) {
            b->ReturnCollectablesToPool(false);
            // The walk runs downwards, so erasing here shifts only entries already visited and the
            // next Index stays right.
            blocks.erase(blocks.begin() + Index);
            // Only main-track blocks past the transition block count as lost distance. With the
            // transition at z 200, removed blocks at 208 and 216 of length 8 add 16; one at 192
            // adds nothing.
            const bool beyond = !lastTransitionBlock || p->Position.z > lastTransitionBlock->Position.z;
            if (!b->AlternativeRoute && beyond) distanceDestroyed += p->Template->Length();
            // A block that went live comes back as built for the next use of its template; the
            // others are torn down.
            b->gameObject()->SetActive(false);
            // Also takes the block out of the root's children, among which ReuseOldBlock looks for
            // templates.
            b->transform()->SetParent(nullptr, false);
            if (!level.ParkedBlocks.Park(*b)) level.Teardown.Add(*b->gameObject());
        }
    }
    --Index;
    if (Index < 0) {
        // Subtracted once from the sum, so fractions are dropped only at the end: two blocks of
        // 8.5 take off 17, not 16.
        level.speedUpDistanceCounter -= static_cast<std::int32_t>(distanceDestroyed);
        State = 2;
    }
    return UPDATE_STATUS::CallAgain;
}

Varnel::JobQueue::UPDATE_STATUS LevelController_ChangeSite::Finish(Varnel::JobQueue& jobQueue) {
    LevelManager& level = *LevelManager::Instance();
    const bool restart = !KeepsTrack();
    if (!level.RunEnding && restart) {
        if (!level.ActiveBlocks.empty()) {
            const BlockPromise& last = *level.ActiveBlocks.back();
            // Generation continues at the far end of the last remaining block: z 192 with length 8
            // gives 200. This and the ground height below are set before the starting block is
            // requested, because PositionBlock lays forward blocks from them.
            level.zPosForNextBlock = last.Position.z + (last.Template ? last.Template->Length() : 0.0f);
        }
        level.zPosFarActivated = level.LastActiveBlockPosZ();
        level.BlockGenYPosition = level.CurrentGroundY();
        // Stays 0 for a predefined site or when no starting block came back; otherwise both
        // counters below start from that block's distance.
        float a = 0;
        if (usingPredefinedBlocks != UsingPredefinedBlocks::Yes) {
            auto N = LevelController_CheckChangeSite::TemplateOf(newSite);
            if (auto p = LoadAndActivateStartingBlock::Update(jobQueue, RandomIndex, insertAfterCurrent, N.get(), 0,
                                                              MovementDirection::Forward, nullptr, 0))
                a = p->Distance();
        }
        level.ResetCheckPosDistanceCounter(a);
        level.SetSiteDistanceTimer(newSite, a);
        // Lifts any hold that an activated transition block had set.
        level.SetBlockGenerationOnHoldUntil(-std::numeric_limits<float>::infinity());
        // Only a real drop counts: -0.05 or a rise leaves the value alone.
        if (heightChange < -0.1f) level.forceInstantiateLanePieces = 2;
    }
    // Done on both paths, also when the track is kept, and at most once per job.
    if (!SliceBuilderResetDone) {
        SliceBuilderResetDone = true;
        level.ResetLookAheadGrid(level.CurrentGroundY());
    }
    if (restart) {
        if (!level.RunEnding) level.ResetPowerUpLimits();
        level.CheckEnergyCheckpointMissed();
    }
    // Releases the waiting layer change now instead of when the job object is destroyed.
    End();
    return UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
