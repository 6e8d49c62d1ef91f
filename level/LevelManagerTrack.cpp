// The level manager's track: the queued blocks, the look-ahead and pooling counters and the stunt
// blocks that queued blocks bring in.
#include <cmath>
#include <string>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "core/pool/ObjectPool.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/LevelController_ActivateBlock.h"
#include "level/streaming/LevelController_ActivateNextBlock.h"
#include "level/streaming/LevelController_CheckActivesForPooling.h"
#include "level/streaming/LevelController_CheckChangeSite.h"
#include "level/streaming/LevelController_InstantiateBlock.h"
#include "level/streaming/LevelController_LoadAndActivateBlock.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runner/BaseMovementController.h"
#include "level/tools/GameUtil.h"

namespace Brivo {

namespace {

// World z where a promised block ends, known before the block is built. A start at 120 with five 6
// m pieces gives 150; without a template the start itself is returned.
float EndZ(const BlockPromise& p) { return p.Position.z + (p.Template ? p.Template->Length() : 0.0f); }

bool IsMainRoute(const RoadBlock& b) { return !b.AlternativeRoute; }

}  // namespace

// Without a player this is negative infinity, which lies inside no block, so position lookups find
// nothing, while every block counts as ahead.
float LevelManager::PlayerZ() const {
    const Brivo::MainCharacterController* player = MainCharacterController.Get();
    return player ? player->transform()->position().z : -std::numeric_limits<float>::infinity();
}

Enums::Site LevelManager::CurrentSite() const { return CurrentSiteTemplate ? CurrentSiteTemplate->site : Enums::Site::None; }

// None stands for the current site. Only the current site's template is consulted, so a different
// site gets No.
Brivo::UsingPredefinedBlocks LevelManager::UsingPredefinedBlocks(Enums::Site site) const {
    if (site == Enums::Site::None) site = CurrentSite();
    if (CurrentSiteTemplate && CurrentSiteTemplate->site == site) return CurrentSiteTemplate->predefinedBlocksUsed;
    return Brivo::UsingPredefinedBlocks::No;
}

// Looks through active blocks by half-open range, so a shared border belongs to the later block:
// with blocks at 0 to 60 and 60 to 90, z 60 finds the second. Gives null in a gap or when the
// matching block is inactive.
RoadBlock* LevelManager::GetBlockFromPositionZ(float posZ, bool alternativeRoute) const {
    for (const auto& p : ActiveBlocks) {
        RoadBlock* b = p->roadBlock.Get();
        if (!b || !b->gameObject()->activeInHierarchy()) continue;
        const bool junction = p->MyJunction != nullptr;
        // The main route also accepts an alternative-route block if its promise has a junction;
        // the alternative route accepts only its own blocks.
        if (alternativeRoute ? !b->AlternativeRoute : (b->AlternativeRoute && !junction)) continue;
        const float z = b->transform()->position().z;
        if (posZ >= z && posZ < z + p->Template->Length()) return b;
    }
    return nullptr;
}

// End of the last main-route block that is activated and still Active, searched from the back; 0
// if there is none. LastBlockPosZ differs in also counting promises that are queued but not built.
float LevelManager::LastActiveBlockPosZ() const {
    for (auto it = ActiveBlocks.rbegin(); it != ActiveBlocks.rend(); ++it) {
        const RoadBlock* b = (*it)->roadBlock.Get();
        if ((*it)->Activated() && b && IsMainRoute(*b) && b->MyStatus == ObjectStatus::Active) return EndZ(**it);
    }
    return 0;
}

float LevelManager::LastBlockPosZ() const {
    // Promises whose junction root is still alive are passed over, so they do not move the end of
    // the track.
    for (auto it = ActiveBlocks.rbegin(); it != ActiveBlocks.rend(); ++it)
        if ((*it)->MyJunctionRoot.expired()) return EndZ(**it);
    return 0;
}

// An empty list counts as all activated. A combined block holds the answer back until its
// combining has finished.
bool LevelManager::AllBlocksActivated() const {
    for (const auto& p : ActiveBlocks) {
        if (!p->Activated()) return false;
        const RoadBlock* b = p->roadBlock.Get();
        if (b->Combined && b->CombineOngoing) return false;
    }
    return true;
}

bool LevelManager::WaitingToEnterJunctionNoActiveCheck() const {
    // Negative infinity means no hold. It compares equal to itself exactly, so no tolerance is
    // needed.
    return blockGenerationOnHoldUntil != -std::numeric_limits<float>::infinity();
}

bool LevelManager::WaitingToEnterJunction() const { return WaitingToEnterJunctionNoActiveCheck() && AllBlocksActivated(); }

// The counter holds distance not yet covered by new blocks: moving forward raises it and queued
// blocks lower it. With a look-ahead of 300 and 120.5 already added it starts at 179, the fraction
// being cut off.
void LevelManager::ResetCheckPosDistanceCounter(float distanceAdded) {
    checkPlayerPosDistanceCounter = static_cast<std::int32_t>(LookAheadDistance - distanceAdded);
    checkSiteChangeDistanceCounter = 0;
}

void LevelManager::PlayerMovedForward(std::int32_t distance) {
    CheckPlayerOutOfBounds(distance);
    checkPlayerPosDistanceCounter += distance;
    checkSiteChangeDistanceCounter += distance;
    checkActivesForPoolingDistanceCounter += distance;
    // Going over the interval restarts the count at 0 and drops the excess, whether or not a pass
    // is queued below. With an interval of 50, a count of 53 becomes 0, not 3.
    if (checkActivesForPoolingDistanceCounter > PlayerCheckDistanceInterval) {
        checkActivesForPoolingDistanceCounter = 0;
        // A pass that threw ended Failed with its State left set; a fresh job takes its place, or
        // pooling would stop for the rest of the run.
        auto& job = MyJobCheckActivesForPooling;
        if (job && job->IsFailed()) job = std::make_shared<JobQueueJobs::LevelController_CheckActivesForPooling>(false, false);
        // State 0 means the job is free. It is set to 1 before queueing, so later calls do not
        // queue the same job again while it is pending. Since job is a reference to the member, a
        // replacement made above is the one queued here.
        if (MyJobQueue && job && job->State == 0 && JobQueueJobs::LevelController_CheckActivesForPooling::CouldPoolFirst()) {
            MyJobCheckActivesForPooling->State = 1;
            MyJobQueue->AddToQueue(
                MyJobCheckActivesForPooling->SetRandomIndex(static_cast<std::uint8_t>(RANDOMGENS::Update_CheckPlayerPosition)), false);
        }
    }
}

// Asks for one more block and charges its distance to the look-ahead and site counters. Returns
// that distance, or 0 when there is no queue or no block came.
std::int32_t LevelManager::CheckPlayerPosition() {
    if (!MyJobQueue) return 0;
    auto p = JobQueueJobs::LevelController_ActivateNextBlock::Update(
        *MyJobQueue, static_cast<std::uint8_t>(RANDOMGENS::Update_CheckPlayerPosition), false, CurrentSiteTemplate.get(),
        MovementDirection::Forward, nullptr, true);
    if (!p) return 0;
    // Cut to whole metres once, so both counters and the returned value move by the same amount.
    const auto d = static_cast<std::int32_t>(p->Distance());
    checkPlayerPosDistanceCounter -= d;
    siteDistanceTimer -= static_cast<float>(d);
    char line[64];
    // The fixed text is 49 characters and an int needs at most 11, so the result fits the buffer
    // and n never exceeds what was written. A failed format logs an empty line.
    const int n = std::snprintf(line, sizeof line, "checkPlayerPosDistanceCounter ////// ------------%d", d);
    engine::Log::Info(std::string_view(line, n > 0 ? static_cast<std::size_t>(n) : 0));
    return d;
}

// Registers a promise as the newest block, then does the bookkeeping that applies to forward
// movement only: site change, distance counters and a possible stunt block. SpawnStuntBlock calls
// back into this method for its own block; a block of type Stunt, or a transition block, asks for
// no further one, which ends the recursion.
void LevelManager::NewBlockQueued(const std::shared_ptr<BlockPromise>& blockPromise, MovementDirection direction) {
    if (!blockPromise || !blockPromise->Template) return;
    ActiveBlocks.push_back(blockPromise);
    lastBlockPromise = blockPromise;
    const BlockGroupSO::BlockTemplate& t = *blockPromise->Template;
    // Read before the site can change below, because the answer depends on CurrentSiteTemplate.
    const Brivo::UsingPredefinedBlocks predefined = UsingPredefinedBlocks(t.Site);
    if (direction != MovementDirection::Forward) return;
    if (t.TransitionBlock && t.BlockType == Enums::BlockType::SiteEntrance) {
        const auto sites = RunContext::Current().Resources().SiteTemplates();
        const auto target = static_cast<std::size_t>(t.TargetSite);
        // TargetSite serves as an index here; a negative value would turn into a huge one and fail
        // the same bounds test.
        if (target < sites.size() && sites[target]) ChangeCurrentSiteTemplate(sites[target]);
    }
    const auto len = static_cast<std::int32_t>(t.Length());
    // Counted before the predefined check, so predefined blocks add to this counter but not to the
    // stunt counter.
    speedUpDistanceCounter += len;
    if (predefined == Brivo::UsingPredefinedBlocks::Yes) return;

    // A star-point mission needs stunt blocks to score with, unlocked or not, at the mission's own spacing.
    const RuntimeStatisticsData* stats = RuntimeStatisticsData::ThisRun();
    const bool starPoints = stats && stats->MissionType == Enums::MissionType::Get_StarPoint;
    const DataHandler* data = DataHandler::instance.Get();
    if ((data && data->IsStuntsUnlocked()) || starPoints) stuntBlockSpawnCounter += static_cast<float>(len);
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    float spacing = configs ? configs->StuntBlockSpacing : GeneralConfigsAsset{}.StuntBlockSpacing;
    // A mission without a spacing of its own would put a stunt block behind every block.
    if (const Mission* mission = starPoints ? GameUtil::GetCurrentMission() : nullptr)
        if (const std::int32_t own = mission->GetTargetSpacing(mission->completion); own > 0) spacing = static_cast<float>(own);
    // The counter is not reset when this block is unsuitable, so a stunt block that is due waits
    // for the next suitable one.
    if (stuntBlockSpawnCounter >= spacing && t.BlockType != Enums::BlockType::Stunt && !t.TransitionBlock &&
        blockPromise->criticalOrder == 0) {
        const auto site = JobQueueJobs::LevelController_CheckChangeSite::TemplateOf(t.Site);
        if (auto stunt = site ? SpawnStuntBlock(*site, -1, MovementDirection::Forward) : nullptr) {
            blockPromise->extraDistanceAdded += stunt->Distance();
            // Subtracting keeps the remainder, and the nested call may already have added the
            // stunt block's own length. With a spacing of 500 and a count of 520, a 60 m stunt
            // block makes it 580, then 80. If nothing was spawned the count stays and the next
            // suitable block tries again.
            stuntBlockSpawnCounter -= spacing;
        }
    }
}

// Queues one stunt block of the site; a negative index picks one at random. Returns null, with
// nothing queued, if the site has none, the index is too high or the block cannot be found.
std::shared_ptr<BlockPromise> LevelManager::SpawnStuntBlock(SiteTemplate& siteTemplate, std::int32_t index, MovementDirection direction) {
    const auto n = static_cast<std::int32_t>(siteTemplate.StuntBlockIndexes.size());
    if (n == 0 || !MyJobQueue || !siteTemplate.TransitionBlocks) return nullptr;
    if (index >= n) {
        Varnel::Log::WriteError("SpawnStuntBlock index oob " + std::to_string(index) + " max " + std::to_string(n));
        return nullptr;
    }
    if (index < 0) index = RandomInt(0, n - 1, static_cast<std::uint8_t>(RANDOMGENS::Default));
    // The list stores positions in the transition group. Position 3 becomes reference -4 and
    // position 0 becomes -1, which keeps it apart from level block 0.
    const std::int32_t blockIndex = siteTemplate.StuntBlockIndexes[static_cast<std::size_t>(index)];
    // Transition blocks are referenced as -(index + 1).
    auto t = siteTemplate.GetBlockByReference(-(blockIndex + 1));
    if (!t) {
        Varnel::Log::WriteError("SpawnStuntBlock block " + std::to_string(blockIndex) + " missing in the transition group of " +
                                Enums::ToString(siteTemplate.site));
        return nullptr;
    }
    auto p = BlockPromise::Make(t);
    // The position must be set before NewBlockQueued lists the promise, since the track's end is
    // computed from it.
    JobQueueJobs::LevelController_ActivateBlock::PositionBlock(*p, direction);
    // The building job goes in ahead of the load-and-activate step, and both work on the same
    // promise.
    MyJobQueue->AddToQueue(Varnel::MakeJob<JobQueueJobs::LevelController_InstantiateBlock>(p, false), false);
    JobQueueJobs::LevelController_LoadAndActivateBlock::Update(*MyJobQueue, 0, false, p, false, Enums::Site::None, direction);
    NewBlockQueued(p, direction);
    return p;
}

std::shared_ptr<BlockPromise> LevelManager::SpawnEnergyCheckpoint(SiteTemplate& siteTemplate) {
    // Set before the checks, so an attempt that finds no checkpoint block is marked as well.
    checkpointSpawned = 2;
    // A negative index means the site has no checkpoint block. Without the test, -1 would become
    // reference 0, a level block.
    auto t = siteTemplate.CheckpointBlockIndex >= 0 ? siteTemplate.GetBlockByReference(-(siteTemplate.CheckpointBlockIndex + 1)) : nullptr;
    if (!t || !MyJobQueue) {
        Varnel::Log::WriteError("SpawnEnergyCheckpoint: site " + Enums::ToString(siteTemplate.site) + " has no checkpoint block");
        return nullptr;
    }
    auto p = BlockPromise::Make(t);
    JobQueueJobs::LevelController_ActivateBlock::PositionBlock(*p, MovementDirection::Forward);
    MyJobQueue->AddToQueue(Varnel::MakeJob<JobQueueJobs::LevelController_InstantiateBlock>(p, false), false);
    JobQueueJobs::LevelController_LoadAndActivateBlock::Update(*MyJobQueue, 0, false, p, false, Enums::Site::None,
                                                               MovementDirection::Forward);
    NewBlockQueued(p, MovementDirection::Forward);
    // CheckPlayerPosition did not queue this block, so its length is charged to the counters here.
    // SpawnStuntBlock leaves them alone, and its caller records the distance in
    // extraDistanceAdded.
    const auto d = static_cast<std::int32_t>(std::floor(t->Length()));
    checkPlayerPosDistanceCounter -= d;
    siteDistanceTimer -= static_cast<float>(d);
    return p;
}

void LevelManager::CheckEnergyCheckpointMissed() {
    if (checkpointSpawned != 0 && CurrentSiteTemplate) SpawnEnergyCheckpoint(*CurrentSiteTemplate);
}

void LevelManager::ExitingBlockBecauseOfTransition(RoadBlock* roadBlock) {
    // Once the block has become current, a repeated call ends here and does not return its
    // collectables a second time.
    if (!roadBlock || roadBlock == currentRoadBlock.Get()) return;
    SetCurrentBlock(roadBlock);
    roadBlock->ReturnCollectablesToPool(true);
    roadBlock->PlayerVisitedBlock = 2;
}

void LevelManager::RotateAllCollectables() {
    const float z = PlayerZ();
    // Compares the block's start, so the block the player is already inside is left out: at z 130,
    // a block starting at 120 is skipped.
    for (const auto& p : ActiveBlocks)
        if (RoadBlock* b = p->roadBlock.Get(); b && b->MyStatus == ObjectStatus::Active && b->transform()->position().z >= z)
            b->RotateCollectables();
}

void LevelManager::CheckAndClearObjectPool(Varnel::Base::ObjectPool& pool) { pool.Clear(); }

void LevelManager::CheckCurrentBlockChanged() {
    RoadBlock* b = GetBlockFromPositionZ(PlayerZ(), false);
    // In a gap between blocks the old current block stays. The lookup covers the main route and
    // pauses while the player rotates with a junction.
    if (b && b != currentRoadBlock.Get() && !RotatingWithJunction) SetCurrentBlock(b);
}

// Makes a block current, unless the player is leaving a lane entrance without having reached the
// new height. In that case the player goes back to the entrance's start and the entrance stays
// current.
void LevelManager::SetCurrentBlock(RoadBlock* block) {
    if (!block) return;
    const RoadBlock* current = currentRoadBlock.Get();
    if (current && current->MyBlockTemplate) {
        const auto type = current->MyBlockTemplate->BlockType;
        const float y = block->transform()->position().y;
        const bool laneEntrance = type == Enums::BlockType::LowLaneEntrance || type == Enums::BlockType::HighLaneEntrance;
        // One centimetre of tolerance absorbs rounding. If the next block lies at y 4 and the
        // ground height is still 0, the player is sent back.
        if (laneEntrance && std::fabs(y - currentGroundY_) > 0.01f) {
            Varnel::Log::WriteError("CurrentGroundY does not match block position " + std::to_string(currentGroundY_) + " vs " +
                                    std::to_string(y) + " warping player back to start of block");
            const glm::vec3 at = current->transform()->position();
            if (Brivo::MainCharacterController* player = MainCharacterController.Get()) {
                engine::Transform* t = player->transform();
                // Only y and z are reset; keeping x leaves the player in the same lane.
                t->setPosition(glm::vec3(t->position().x, at.y, at.z));
            }
            // The ground height must match the entrance's start again, so that the height change
            // begins from there.
            currentGroundY_ = at.y;
            // A jump or fall under way would carry the warped player off again.
            if (Brivo::MainCharacterController* player = MainCharacterController.Get())
                if (BaseMovementController* controller = player->ActiveController.Get()) controller->ForceStopAllMovement();
            return;
        }
    }
    currentRoadBlock = block;
    // Only 0 is raised to 1, so a block already marked 2 keeps its mark.
    if (block->PlayerVisitedBlock == 0) block->PlayerVisitedBlock = 1;
}

}  // namespace Brivo
