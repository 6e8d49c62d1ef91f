/*
 * Retires one block per pass from the front of ActiveBlocks. Update tests the front block, clears
 * its collectables, detaches it, parks it or hands it to Teardown, then erases it and asks to be
 * called again until the front must stay or the list is empty. CouldPoolFirst asks the same
 * activation and distance question without changing anything.
 */
#include "level/streaming/LevelController_CheckActivesForPooling.h"

#include "core/logging/Log.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"

namespace Brivo::JobQueueJobs {

namespace {

// The far end is the start plus the template's length, or the start alone without a template. A
// block at 100 with length 30 goes once the player is past 180.
bool FirstBlockLeftBehind(const LevelManager& level) {
    const BlockPromise& first = *level.ActiveBlocks.front();
    const float end = first.Position.z + (first.Template ? first.Template->Length() : 0.0f);
    return level.PlayerZ() > end + LevelController_CheckActivesForPooling::kPoolDistanceBehind;
}

}  // namespace

bool LevelController_CheckActivesForPooling::CouldPoolFirst() {
    const LevelManager* level = LevelManager::Instance();
    if (!level || !level->MainCharacterController || level->ActiveBlocks.empty()) return false;
    return level->ActiveBlocks.front()->Activated() && FirstBlockLeftBehind(*level);
}

Varnel::JobQueue::UPDATE_STATUS LevelController_CheckActivesForPooling::Update(Varnel::JobQueue&) {
    LevelManager* level = LevelManager::Instance();
    if (!level || !level->CurrentSiteTemplate || !level->MainCharacterController || level->ActiveBlocks.empty()) {
        State = 0;
        return UPDATE_STATUS::Done;
    }
    const std::shared_ptr<BlockPromise> first = level->ActiveBlocks.front();
    const bool activated = first->Activated();
    // Forcing skips the distance test, but a block that is not activated still ends the run just
    // below, with an error unless the caller expected it.
    if (!ForcePoolEverything && (!activated || !FirstBlockLeftBehind(*level))) {
        State = 0;
        return UPDATE_STATUS::Done;
    }
    if (!activated) {
        if (!ExpectNotActivatedBlocks) Varnel::Log::WriteError("First block not instantiated. ForcePoolEverything True");
        State = 0;
        return UPDATE_STATUS::Done;
    }
    RoadBlock* block = first->roadBlock.Get();
    block->ReturnCollectablesToPool(false);
    block->gameObject()->SetActive(false);
    block->transform()->SetParent(nullptr, false);
    // One that cannot be kept leaves the road now, as a parked one does, and is destroyed later.
    if (!level->ParkedBlocks.Park(*block)) {
        block->ReleaseFromRoad();
        level->Teardown.Add(*block->gameObject());
    }
    level->ActiveBlocks.erase(level->ActiveBlocks.begin());
    // State is left untouched on this path, because the job is not idle until the last pass.
    if (!level->ActiveBlocks.empty()) return UPDATE_STATUS::CallAgain;
    State = 0;
    return UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
