/*
 * Asks the site for its next template and turns the answer into a placed promise with its build
 * and activation under way. An ordinary template goes through Commit, while a transition template
 * is passed to the site-change code and gives no promise here. When the site offers nothing,
 * ReuseOldBlock looks among the blocks under the level root for a template to build again, also
 * through Commit. Random choices draw on the stream given by the caller.
 */
#include "level/streaming/LevelController_ActivateNextBlock.h"

#include <string>

#include "core/enums/EnumNames.h"
#include "core/jobs/JobQueue.h"
#include "core/logging/Log.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/LevelController_ActivateBlock.h"
#include "level/streaming/LevelController_CheckChangeSite.h"
#include "level/streaming/LevelController_InstantiateBlock.h"
#include "level/streaming/LevelController_LoadAndActivateBlock.h"

namespace Brivo::JobQueueJobs {

namespace {

using BlockTemplatePtr = std::shared_ptr<BlockGroupSO::BlockTemplate>;

// Makes the promise, places it and starts its jobs, in that order. Placing moves the level's next
// z or the route on, so a template must be committed only once it is certain to be used.
std::shared_ptr<BlockPromise> Commit(Varnel::JobQueue& jobQueue, LevelManager& level, std::uint8_t stream,
                                     const BlockTemplatePtr& t, MovementDirection direction,
                                     const std::shared_ptr<BlockPromise>& junctionRoot) {
    auto p = BlockPromise::Make(t);
    // Needed before PositionBlock, which finds a side block's route through this link and would
    // otherwise report that there is none.
    p->MyJunctionRoot = junctionRoot;
    LevelController_ActivateBlock::PositionBlock(*p, direction);
    // The build job goes to the level's own queue and is left out if there is none; the load and
    // activation step below works with the queue passed in.
    if (level.MyJobQueue)
        level.MyJobQueue->AddToQueue(
            Varnel::MakeJob<LevelController_InstantiateBlock>(p, direction != MovementDirection::Forward)->SetRandomIndex(stream),
            false);
    LevelController_LoadAndActivateBlock::Update(jobQueue, stream, false, p, false, Enums::Site::None, direction);
    return p;
}

// No block from the site: an old block of the current site is built again.
std::shared_ptr<BlockPromise> ReuseOldBlock(Varnel::JobQueue& jobQueue, LevelManager& level, std::uint8_t stream,
                                            MovementDirection direction, const std::shared_ptr<BlockPromise>& junctionRoot) {
    engine::Transform* root = level.Level.Get();
    const int children = root ? static_cast<int>(root->childCount()) : 0;
    if (children == 0) {
        Varnel::Log::WriteError("No blocks active?" "?!");
        return nullptr;
    }
    // Starts at a random child and wraps round: with 5 children and a start of 3 the order is 3,
    // 4, 0, 1, 2, so each is looked at once. A lone child is index 0.
    const int start = children >= 2 ? LevelManager::RandomInt(1, children - 1, stream) : 0;
    for (int k = 0; k < children; ++k) {
        engine::Transform* child = root->GetChild(static_cast<std::size_t>((start + k) % children));
        RoadBlock* block = child ? child->gameObject()->GetComponent<RoadBlock>() : nullptr;
        if (!block || !block->MyBlockTemplate) continue;
        const BlockTemplatePtr& t = block->MyBlockTemplate;
        const bool plainType = t->BlockType == Enums::BlockType::Default || t->BlockType == Enums::BlockType::Corridor ||
                               t->BlockType == Enums::BlockType::Plug;
        // Only plain blocks of the current site qualify. Junctions, entrances and teleports would
        // bring their own transition with them, and blocks of another site may still hang under
        // the root.
        if (!plainType || t->Site != level.CurrentSite() || t->DontPool) continue;
        // Only the template is shared with the block found; that block stays where it is and a new
        // promise is made.
        auto p = Commit(jobQueue, level, stream, t, direction, junctionRoot);
        const glm::vec3 pos = p->Position;
        // Logged as an error although a block was found, because getting here means the site
        // itself had no template to give.
        Varnel::Log::WriteError("Taking from ELSE blocks 2! Type was: " + Enums::ToString(t->BlockType) + " " +
                                Enums::ToString(t->Site) + " pos (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) +
                                ", " + std::to_string(pos.z) + ")");
        return p;
    }
    Varnel::Log::WriteError("No blocks available!");
    return nullptr;
}

}  // namespace

// Returns a promise only for a block committed here. A null result covers a missing level or site,
// any transition template, and a reuse search that found nothing.
std::shared_ptr<BlockPromise> LevelController_ActivateNextBlock::Update(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex, bool,
                                                                        SiteTemplate* siteTemplate, MovementDirection Direction,
                                                                        const std::shared_ptr<BlockPromise>& junctionRoot,
                                                                        bool allowTransitionBlock) {
    LevelManager* level = LevelManager::Instance();
    if (!level || !siteTemplate) {
        Varnel::Log::WriteError("Next block asked for without a level or a site");
        return nullptr;
    }
    const BlockTemplatePtr t = siteTemplate->GetNextBlock(RandomIndex, level->BlockGenSpeedIncrease);
    std::shared_ptr<BlockPromise> p;
    if (t && t->TransitionBlock) {
        const std::string id = Enums::ToString(t->BlockIdentifier);
        if (allowTransitionBlock) {
            // Outside predefined sites a transition is unexpected but still shown; the message is
            // the only difference.
            if (siteTemplate->predefinedBlocksUsed != UsingPredefinedBlocks::Yes)
                Varnel::Log::WriteError("unexpected transition block " + id);
            if (t->IsJunction())
                LevelController_CheckChangeSite::showJunction(jobQueue, RandomIndex, t, false);
            else
                LevelController_CheckChangeSite::showSiteEntrance(jobQueue, RandomIndex, t, false);
        } else {
            Varnel::Log::WriteError("Not allowing transition block " + id);
        }
        // Null even when a junction or entrance was just shown, as that path doesn't produce its
        // promise through Commit here.
        return nullptr;
    }
    p = t ? Commit(jobQueue, *level, RandomIndex, t, Direction, junctionRoot)
          : ReuseOldBlock(jobQueue, *level, RandomIndex, Direction, junctionRoot);
    if (!p) return nullptr;
    // Neither Commit nor ReuseOldBlock reports the block, so this single call serves both ways of
    // getting one.
    level->NewBlockQueued(p, Direction);
    return p;
}

}  // namespace Brivo::JobQueueJobs
