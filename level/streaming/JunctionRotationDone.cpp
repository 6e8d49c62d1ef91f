/*
 * Tidies the active blocks after a junction, handling one block per Update call and asking to be
 * called again until Index reaches the end of the list. With State at kPassedState it runs
 * AfterPass, which clears what a passed junction leaves behind. Otherwise AfterTurn straightens
 * the route taken, disables the rest and gathers the z range from which Finish resets the level's
 * distances.
 */
#include "level/streaming/JunctionRotationDone.h"

#include <algorithm>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "runner/BaseMovementController.h"
#include "runner/GeneralRunner.h"

namespace Brivo::JobQueueJobs {

namespace {

constexpr float kBehindPlayer = 50.0f;

float EndZ(const BlockPromise& p, const RoadBlock& b) {
    return b.transform()->position().z + (p.Template ? p.Template->Length() : 0.0f);
}

}  // namespace

JunctionRotationDone::JunctionRotationDone(std::shared_ptr<BlockPromise> junction) : blockPromise(std::move(junction)) {
    if (const LevelManager* level = LevelManager::Instance()) playerPosZ = level->PlayerZ();
}

// Disabled blocks are only marked here and stay in ActiveBlocks, so Index keeps its meaning. A
// block without a template counts as another site's and is marked for destruction.
void JunctionRotationDone::DisableBlock(RoadBlock& roadBlock) {
    roadBlock.ReturnCollectablesToPool(false);
    roadBlock.gameObject()->SetActive(false);
    const LevelManager* level = LevelManager::Instance();
    const bool ownSite = level && roadBlock.MyBlockTemplate && roadBlock.MyBlockTemplate->Site == level->CurrentSite();
    roadBlock.MyStatus = ownSite ? ObjectStatus::ToBePooled : ObjectStatus::ToBeDestoyed;
}

Varnel::JobQueue::UPDATE_STATUS JunctionRotationDone::Update(Varnel::JobQueue&) {
    LevelManager* level = LevelManager::Instance();
    if (!level) return UPDATE_STATUS::Done;
    if (State == 0) {
        level->ResetPowerUpLimits();
        State = 1;
    }
    if (Index < static_cast<std::int32_t>(level->ActiveBlocks.size())) {
        const std::shared_ptr<BlockPromise> p = level->ActiveBlocks[static_cast<std::size_t>(Index)];
        ++Index;
        // AfterTurn and AfterPass dereference the road block unchecked, so only activated promises
        // may reach them.
        if (p->Activated()) {
            if (State == kPassedState)
                AfterPass(*p);
            else
                AfterTurn(*p);
        }
        return UPDATE_STATUS::CallAgain;
    }
    if (State != kPassedState) Finish();
    return UPDATE_STATUS::Done;
}

void JunctionRotationDone::AfterTurn(BlockPromise& p) {
    RoadBlock& b = *p.roadBlock.Get();
    engine::Transform& t = *b.transform();
    // The junction block has to pass this test too, or it would be disabled before its own branch
    // below.
    const bool onTakenJunction = b.AlternativeRoute && blockPromise && p.MyJunctionRoot.lock() == blockPromise;
    if (!onTakenJunction) {
        DisableBlock(b);
        return;
    }
    // A forward z above 0.4 means within about 66 degrees of +z. Such blocks snap to x 0 and no
    // rotation, which removes what the turn left over.
    if (t.forward().z > 0.4f) {
        glm::vec3 local = t.localPosition();
        local.x = 0;
        t.setLocalPosition(local);
        t.setLocalRotation(glm::quat(1, 0, 0, 0));
    } else if (&p == blockPromise.get()) {
        // Only the junction itself: the other side's blocks, its transition included, now run
        // backwards and go.
        glm::vec3 local = t.localPosition();
        local.x = pivotX;
        t.setLocalPosition(local);
    } else {
        DisableBlock(b);
        return;
    }
    b.SetAsDefaultRoute();
    p.Position = t.position();
    zMin = std::min(zMin, t.position().z);
    zMax = std::max(zMax, EndZ(p, b));
}

void JunctionRotationDone::AfterPass(BlockPromise& p) {
    RoadBlock& b = *p.roadBlock.Get();
    // Junction blocks are kept whatever their position, so this comes before the distance test.
    if (p.MyJunction) return;
    if (!p.MyJunctionRoot.expired()) {
        DisableBlock(b);
        return;
    }
    const LevelManager* level = LevelManager::Instance();
    // With a block's end at z 40 it goes once the player is beyond z 90.
    if (EndZ(p, b) + kBehindPlayer < level->PlayerZ()) DisableBlock(b);
}

void JunctionRotationDone::Finish() {
    LevelManager& level = *LevelManager::Instance();
    level.RotatingWithJunction = false;
    if (Brivo::MainCharacterController* player = level.MainCharacterController.Get()) {
        if (BaseMovementController* c = player->ActiveController.Get()) c->CollidedOnThisFrame = 0;
        if (GeneralRunner* r = player->generalRunner.Get()) r->CollidedOnThisFrame = 0;
    }
    float span = zMax - zMin;
    span = span > 0 ? std::min(span, 1000.0f) : 0.0f;
    // The distance run since this job was created. With kept blocks from z 100 to 340 and a run of
    // 12, the site timer gets 252 and the checkpoint counter 228.
    const float run = level.PlayerZ() - playerPosZ;
    level.SetSiteDistanceTimer(level.CurrentSite(), run + span);
    level.SetBlockGenerationOnHoldUntil(-std::numeric_limits<float>::infinity());
    level.ResetCheckPosDistanceCounter(span - run);
    if (engine::Transform* g = level.JunctionRotator.Get()) {
        g->setLocalPosition(glm::vec3(0.0f));
        g->setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    level.CheckEnergyCheckpointMissed();
}

}  // namespace Brivo::JobQueueJobs
