/*
 * Turns the track as a queued job that runs once per frame. While State is 0, Begin waits for the
 * blocks, works out pivot, duration and angle, and records each block's starting pose; after that
 * Update places the blocks a little further round each frame. Finish sets the exact end pose, lets
 * the player continue and queues JunctionRotationDone, which sorts out the blocks and ends the
 * hold on block generation.
 */
#include "level/streaming/JunctionRotation.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/JunctionRotationDone.h"
#include "level/streaming/LevelController_CheckChangeSite.h"
#include "runner/BaseMovementController.h"

namespace Brivo::JobQueueJobs {

namespace {

glm::quat YRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

}  // namespace

JunctionRotation::JunctionRotation(Enums::GLOBALTYPE direction, std::shared_ptr<BlockPromise> junction, Enums::Site routeSite)
    : JunctionDirection(direction), site(routeSite), blockPromise(std::move(junction)) {}

Varnel::JobQueue::UPDATE_STATUS JunctionRotation::Update(Varnel::JobQueue& jobQueue) {
    if (State == 0) return Begin(jobQueue);
    LevelManager* level = LevelManager::Instance();
    if (!level) return UPDATE_STATUS::Done;
    // Tested before time is added, so the frame that reaches inTime still shows a clamped pose and
    // Finish follows on the next call.
    if (rTime >= inTime) return Finish(jobQueue);
    rTime += engine::Time::deltaTime();
    // The last step usually overshoots inTime, and glm::lerp accepts only factors from 0 to 1,
    // hence the min. A lerped quaternion is shorter than unit length, so without normalising it
    // would distort the block offsets.
    const glm::quat q = glm::normalize(glm::lerp(fromAngle, toAngle, std::min(rTime / inTime, 1.0f)));
    PlaceBlocks(q, false);
    level->RotateAllCollectables();
    return UPDATE_STATUS::YieldFrame;
}

Varnel::JobQueue::UPDATE_STATUS JunctionRotation::Begin(Varnel::JobQueue& jobQueue) {
    LevelManager* level = LevelManager::Instance();
    if (!level || !blockPromise || !blockPromise->MyJunction || !blockPromise->Template) {
        Varnel::Log::WriteError("Junction turn without a level or a junction");
        if (!level) return UPDATE_STATUS::Done;
        // Nothing to turn: the hold and the player are released, or the run would stand for ever.
        level->RotatingWithJunction = false;
        level->SetBlockGenerationOnHoldUntil(-std::numeric_limits<float>::infinity());
        if (Brivo::MainCharacterController* player = level->MainCharacterController.Get()) player->Continue();
        return UPDATE_STATUS::Done;
    }
    if (!level->AllBlocksActivated()) {
        // State is still 0, so the next frame enters Begin again. The 600th unsuccessful check
        // falls through to the log and the turn.
        if (++waitedFrames < kMaxWaitFrames) return UPDATE_STATUS::YieldFrame;
        std::int32_t built = 0;
        for (const auto& p : level->ActiveBlocks) built += p->Activated() ? 1 : 0;
        Varnel::Log::WriteError("Junction turn waited " + std::to_string(waitedFrames) + " frames for its blocks, turning with " +
                                std::to_string(built) + " of " + std::to_string(level->ActiveBlocks.size()) + " built");
    }

    // The offset belongs to the site of the junction block, not to that of the route taken, which
    // becomes current two lines below.
    const std::shared_ptr<SiteTemplate> junctionSite = LevelController_CheckChangeSite::TemplateOf(blockPromise->Template->Site);
    const glm::vec3 O = junctionSite ? junctionSite->BlockOffsetAfterJunction : glm::vec3(0.0f);
    if (auto t = LevelController_CheckChangeSite::TemplateOf(site)) level->ChangeCurrentSiteTemplate(t);
    Brivo::MainCharacterController* player = level->MainCharacterController.Get();
    const float speed = player ? player->GetBaseMovementSpeed() : 0.0f;
    // The turn lasts as long as the player needs to run the sideways offset: 6 units at speed 12
    // give 0.5 seconds. At speed 0 the duration is 0 and the first Update goes straight to Finish.
    inTime = speed > 0 ? O.x / speed : 0.0f;

    // For any direction but left or right the angle stays 0, so toAngle equals fromAngle.
    float angle = 0;
    BlockPromise::Junction& routes = *blockPromise->MyJunction;
    const bool right = JunctionDirection == Enums::GLOBALTYPE::Junction_Right;
    if (right || JunctionDirection == Enums::GLOBALTYPE::Junction_Left) {
        const MovementDirection d = right ? MovementDirection::Right : MovementDirection::Left;
        level->BlockGenYPosition = routes.AlternativeRouteBlockGenY(d);
        // The pivot lies O.x to the side taken and O.z before the route's start: with O.x 6, O.z
        // 10 and a right route starting at z 110 it is at x 6, z 100.
        rotatorPos = glm::vec3(right ? O.x : -O.x, level->CurrentGroundY(), routes.AlternativeRouteStartZPos(d) - O.z);
        if (BaseMovementController* c = player ? player->ActiveController.Get() : nullptr)
            c->WarpToLane(right ? ::Enums::LANE::Right : ::Enums::LANE::Left, 0);
        angle = routes.AlternativeRouteDirectionYAngle(d);
        startPosZ = routes.AlternativeRouteTaken(d);
    }
    // The pivot is only computed: the level root hangs under the rotator, so moving it would carry
    // every block along.
    degrees = glm::vec3(0, -angle, 0);

    max = static_cast<std::int32_t>(level->ActiveBlocks.size());
    // These three lists run parallel to ActiveBlocks as it is now. Blocks that are not built keep
    // a null entry, which PlaceBlocks skips, so the indexes still match.
    transformsToRotate.assign(static_cast<std::size_t>(max), nullptr);
    startPositions.assign(static_cast<std::size_t>(max), glm::vec3(0.0f));
    startRotations.assign(static_cast<std::size_t>(max), glm::quat(1, 0, 0, 0));
    for (std::int32_t i = 0; i < max; ++i) {
        const auto& p = level->ActiveBlocks[static_cast<std::size_t>(i)];
        RoadBlock* b = p->roadBlock.Get();
        if (!p->Activated() || !b) {
            Varnel::Log::WriteError("BlockPromise not yet handled " + std::to_string(i) + " max " + std::to_string(max));
            continue;
        }
        transformsToRotate[static_cast<std::size_t>(i)] = p;
        startPositions[static_cast<std::size_t>(i)] = b->transform()->position();
        startRotations[static_cast<std::size_t>(i)] = b->transform()->localRotation();
    }
    fromAngle = level->transform()->rotation();
    // The yaw is the negative of the route's angle, which brings the route back to +z.
    toAngle = YRotation(degrees.y) * fromAngle;
    State = 1;
    // State is 1 now, so this makes the first step of the turn in the same frame.
    return Update(jobQueue);
}

// Each pose is computed from the recorded start, never from the previous frame, so rounding errors
// do not add up. With a yaw of -90 degrees and the pivot at x 6, z 100, a block at x 26, z 100
// moves to x 6, z 120. The promise's own Position is written only when storePositions is set, at
// the end of the turn.
void JunctionRotation::PlaceBlocks(const glm::quat& q, bool storePositions) {
    for (std::size_t i = 0; i < transformsToRotate.size(); ++i) {
        const auto& p = transformsToRotate[i];
        RoadBlock* b = p ? p->roadBlock.Get() : nullptr;
        if (!b) continue;
        const glm::vec3 at = rotatorPos + q * (startPositions[i] - rotatorPos);
        b->transform()->setPosition(at);
        b->transform()->setLocalRotation(q * startRotations[i]);
        if (storePositions) p->Position = at;
    }
}

Varnel::JobQueue::UPDATE_STATUS JunctionRotation::Finish(Varnel::JobQueue& jobQueue) {
    LevelManager* level = LevelManager::Instance();
    PlaceBlocks(toAngle, true);
    level->RotateAllCollectables();
    Brivo::MainCharacterController* player = level->MainCharacterController.Get();
    // A turn this short is only logged; it is completed like any other.
    if (rTime < 0.1f) {
        const std::shared_ptr<SiteTemplate> t = LevelController_CheckChangeSite::TemplateOf(blockPromise->Template->Site);
        Varnel::Log::WriteError("Pause, something went wrong. InTime: " + std::to_string(inTime) +
                                "  CurrentSiteTemplate.site: " + Enums::ToString(blockPromise->Template->Site) +
                                " CurrentSiteTemplate.BlockOffsetAfterJunction.x: " +
                                std::to_string(t ? t->BlockOffsetAfterJunction.x : 0.0f) +
                                " Speed: " + std::to_string(player ? player->GetBaseMovementSpeed() : 0.0f));
    }
    level->ResetLookAheadGrid(level->CurrentGroundY());
    if (player) player->Continue();
    auto done = std::make_shared<JunctionRotationDone>(blockPromise);
    // JunctionRotationDone needs the pivot's x to line up the junction block itself.
    done->pivotX = rotatorPos.x;
    jobQueue.AddToQueue(done->SetRandomIndex(RandomIndex), false);
    return UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
