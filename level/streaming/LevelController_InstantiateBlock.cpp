/*
 * Gives a promise its scene object. Update settles which side the block faces, takes a matching
 * parked block or instantiates the level's empty one, links it to the promise, and then fills and
 * places it. The mirror turn is kept on the shared template, so it carries over between jobs.
 */
#include "level/streaming/LevelController_InstantiateBlock.h"

#include "core/logging/Log.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "playerdata/data/DataHandler.h"

namespace Brivo::JobQueueJobs {

// The template is read before the promise is moved from. This relies on blockTemplate being
// declared before BlockPromise in the class, since members initialise in declaration order.
LevelController_InstantiateBlock::LevelController_InstantiateBlock(std::shared_ptr<Brivo::BlockPromise> blockPromise,
                                                                   bool alternativeRoute)
    : blockTemplate(blockPromise ? blockPromise->Template : nullptr),
      BlockPromise(std::move(blockPromise)),
      AlternativeRoute(alternativeRoute) {}

Varnel::JobQueue::UPDATE_STATUS LevelController_InstantiateBlock::Update(Varnel::JobQueue&) {
    if (!blockTemplate || !BlockPromise) {
        Varnel::Log::WriteError("BlockTemplate was null!");
        return UPDATE_STATUS::Done;
    }
    LevelManager* level = LevelManager::Instance();
    engine::Transform* emptyBlock = level ? level->BlockObjectTemplate.Get() : nullptr;
    if (!emptyBlock) return UPDATE_STATUS::Done;

    // Consecutive uses of one template alternate plain and mirrored.
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    const bool mirroringOff = configs && configs->CheckFlag(BOOLEANFLAGS::DisableMirroredBlocks);
    // A template whose flag starts at false gives a mirrored block first (-1), then a plain one
    // (1). The flip must come before Take, which asks for a parked block of the same side.
    if (blockTemplate->CanBeMirrored() && !mirroringOff) blockTemplate->Mirrored = !blockTemplate->Mirrored;
    const float posMult = blockTemplate->CanBeMirrored() && !mirroringOff && blockTemplate->Mirrored ? -1.0f : 1.0f;

    RoadBlock* roadBlock = level->ParkedBlocks.Take(*blockTemplate, posMult < 0);
    engine::SceneObject* made = nullptr;
    if (roadBlock) {
        made = roadBlock->gameObject();
        roadBlock->Reused = true;
        // Pooling deactivated the parked object, so it gets the empty block's active state, as a
        // new copy would.
        made->SetActive(emptyBlock->gameObject()->activeSelf());
    } else {
        made = engine::SceneObject::Instantiate(*emptyBlock->gameObject());
        roadBlock = made ? made->GetComponent<RoadBlock>() : nullptr;
        if (!roadBlock) {
            Varnel::Log::WriteError("Block template not found: the level's empty block has no RoadBlock");
            if (made) engine::SceneObject::DestroyImmediate(made);
            return UPDATE_STATUS::Done;
        }
    }
    // Linked only once a RoadBlock is certain, so a failed build leaves the promise's roadBlock as
    // it was.
    BlockPromise->roadBlock = roadBlock;
    roadBlock->AlternativeRoute = AlternativeRoute;
    roadBlock->LaneObjectPosMult = posMult;

    engine::Transform* t = made->transform();
    t->SetParent(level->Level.Get(), false);
    roadBlock->SetData(BlockPromise);
    // Position and angles are local to the level root set as parent above.
    t->setLocalPosition(BlockPromise->Position);
    t->setLocalEulerAngles(glm::vec3(0.0f, BlockPromise->RotationY, 0.0f));
    return UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
