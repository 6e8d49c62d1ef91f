// Bringing back a player who has fallen out of the track: after 20 m below (or far above) the
// junction block under them, the site is rebuilt around them and they are warped to a safe spot.
#include <cmath>
#include <limits>
#include <string>

#include "core/logging/Log.h"
#include "level/LevelManager.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

constexpr float kRecovering = -std::numeric_limits<float>::infinity();
// Metres out of bounds before the recovery starts.
constexpr float kOutOfBoundsDistance = 20;
// Repeated warps the search may make after landing on a hole.
constexpr std::int32_t kSafeSpotSafetyCounter = 100;

std::string PositionText(glm::vec3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

Varnel::JobQueue::JobBase::UPDATE_STATUS LevelManager::MovePlayerBackToBounds::Update(Varnel::JobQueue&) {
    if (LevelManager* level = LevelManager::Instance()) {
        level->PlayerOutsideOfBoundsDistance = 0;
        if (Brivo::MainCharacterController* player = level->MainCharacterController.Get())
            player->MoveToSafeContinueSpot(kSafeSpotSafetyCounter);
    }
    return UPDATE_STATUS::Done;
}

void LevelManager::CheckPlayerOutOfBounds(std::int32_t moved) {
    Brivo::MainCharacterController* player = MainCharacterController.Get();
    if (CurrentGameMode == Enums::GameMode::SuperHero || !player || player->IsLaneHeightChangeOngoing() ||
        player->MyState != Brivo::MainCharacterController::CharacterState::Alive)
        return;
    const glm::vec3 p = player->transform()->position();
    RoadBlock* b = GetBlockFromPositionZ(p.z, RotatingWithJunction);
    const bool transition = b && b->MyBlockTemplate && b->MyBlockTemplate->TransitionBlock;
    if (b && !transition && b->MyBlockPromise && b->MyBlockPromise->MyJunction) {
        const float blockY = b->transform()->position().y;
        if (p.y + 0.1f < blockY || p.y - 10 > blockY) {
            // Minus infinity stays so until the recovery job has run: one recovery at a time.
            PlayerOutsideOfBoundsDistance += static_cast<float>(moved);
            if (PlayerOutsideOfBoundsDistance > kOutOfBoundsDistance) {
                PlayerOutsideOfBoundsDistance = kRecovering;
                Varnel::Log::WriteError("Player out of bounds " + PositionText(p) + " Warping to ground");
                PlayerOutsideOfBounds(b->MyBlockTemplate ? b->MyBlockTemplate->Site : CurrentSite());
            }
        } else if (PlayerOutsideOfBoundsDistance != kRecovering) {
            PlayerOutsideOfBoundsDistance = 0;
        }
        return;
    }
    if (ActiveBlocks.empty() && PlayerOutsideOfBoundsDistance != kRecovering) {
        PlayerOutsideOfBoundsDistance = kRecovering;
        Varnel::Log::WriteError("No active blocks");
        PlayerOutsideOfBounds(CurrentSite());
    }
}

void LevelManager::PlayerOutsideOfBounds(Enums::Site site) {
    // The track is rebuilt around the player before the warp, so the safe spot is looked for on it.
    ChangeSite(site, false, false, 0, nullptr, true);
    if (MyJobQueue) MyJobQueue->AddToQueue(std::make_shared<MovePlayerBackToBounds>(), true);
}

}  // namespace Brivo
