// Coins thrown along an arc to a landing spot: the spot moves off a hole and stacks or pairs with
// a coin already lying there, so thrown coins never vanish into a hole or hide inside another.
#include <memory>

#include "core/config/GameConstant.h"
#include "core/enums/LaneObjectType.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/building/LevelTrigger.h"
#include "level/collectables/Collectable.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/DataHandler.h"
#include "runmodes/MoveTowardsTarget.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

// Reach above and below the tested point, so a cast covers 12 units in all.
constexpr float kCastHalfHeight = 6;
// Bounds the redraw loop, which therefore ends even if the same lane keeps coming up.
constexpr int kLaneDrawTries = 100;

// The static defaults outlive the call, so the returned reference stays valid when there are no
// configs.
const GeneralConfigsAsset::DestructionCoinSettings& CoinSettings() {
    static const GeneralConfigsAsset kDefaults;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return (configs ? *configs : kDefaults).destructionCoinSettings;
}

// Starts above the point, so the highest surface within reach is met first. Triggers count as
// hits, which hole detection relies on.
bool CastDown(glm::vec3 at, std::int32_t mask, engine::RaycastHit& hit) {
    return engine::Physics::Linecast(at + glm::vec3(0, kCastHalfHeight, 0), at - glm::vec3(0, kCastHalfHeight, 0), hit,
                                     static_cast<engine::LayerMask>(mask), engine::QueryTriggers::Collide);
}

// The collider may sit on a child, so the search climbs through the parents, inactive ones
// included.
template <class T>
T* OwnerOf(const engine::RaycastHit& hit) {
    engine::Transform* t = hit.transform();
    return t ? t->gameObject()->GetComponentInParent<T>(true) : nullptr;
}

}  // namespace

// Reuses the coin's mover if it has one, settles the landing spot, then starts the arc. Null comes
// back only for a null coin; otherwise the caller shares ownership of the mover.
std::shared_ptr<MoveTowardsTarget> LevelManager::FlyCoinToPosition(LaneObject* coinLaneObj, glm::vec3 targetPos, float movementSpeed, bool checkLandingPos) {
    if (!coinLaneObj) return nullptr;
    if (!coinLaneObj->moveTowardsTarget) coinLaneObj->moveTowardsTarget = MoveTowardsTarget::Make(coinLaneObj->transform());
    // Held here: a flight that ends at once unlinks it from the coin.
    std::shared_ptr<MoveTowardsTarget> mover = coinLaneObj->moveTowardsTarget;
    // The random factor of 1 to 1.5 gives coins thrown together different arcs.
    const float arcHeight = CoinSettings().CoinHeightModifier * engine::Random::Range(1.0f, 1.5f);
    if (checkLandingPos) targetPos = CheckLandingPosition(coinLaneObj, targetPos);
    // A speed of 0.01 or less asks for one derived from the player's forward movement. Without an
    // active controller forward is 0 and maximumDeltaTime alone keeps the sum from being zero.
    if (movementSpeed <= 0.01f) {
        const Brivo::MainCharacterController* player = MainCharacterController.Get();
        const BaseMovementController* active = player ? player->ActiveController.Get() : nullptr;
        const float forward = active ? active->Movement.z : 0.0f;
        movementSpeed = (forward + engine::Time::maximumDeltaTime()) * CoinSettings().CoinSpeedModifier;
    }
    mover->PerformMoveTowardsInParabola(targetPos, movementSpeed, arcHeight, coinLaneObj);
    return mover;
}

// Two casts decide the spot: the first looks for a hole, the second for something to land on. The
// order matters, since the second must test the lane the coin was moved to.
glm::vec3 LevelManager::CheckLandingPosition(LaneObject* landingObj, glm::vec3 targetPos) {
    engine::RaycastHit hit;
    if (CastDown(targetPos, GameConstant::LayerMask_Trigger, hit)) {
        const LevelTrigger* trigger = OwnerOf<LevelTrigger>(hit);
        if (trigger && trigger->GlobalType == Enums::GLOBALTYPE::Hole) {
            const auto holeLane = static_cast<int>(GetClosestLane(targetPos.x));
            int lane = holeLane;
            // Redraws until the lane differs from the hole's.
            for (int i = 0; i < kLaneDrawTries && lane == holeLane; ++i) lane = engine::Random::Range(-1, 2);
            targetPos.x = GetLaneXPos(static_cast<::Enums::LANE>(lane), 1);
        }
    }
    const std::int32_t solid = GameConstant::LayerMask_Obstacle | GameConstant::LayerMask_Ramp | GameConstant::LayerMask_Collectable;
    // With nothing solid in reach the target keeps its given height.
    if (!CastDown(targetPos, solid, hit)) return targetPos;
    targetPos.y = hit.point.y;
    LaneObject* lo = OwnerOf<LaneObject>(hit);
    // Anything but another coin is simply landed on at the hit height; the flying coin's own
    // collider must not count as a coin to pair with.
    if (!lo || lo == landingObj || lo->ObjectType != Enums::LaneObjectType::Collectable_Coin) return targetPos;
    Collectable* lying = lo->gameObject()->GetComponent<Collectable>();
    if (!lying) return targetPos;
    // Pairing uses the lying coin's own height and depth instead of the hit point, so the two line
    // up.
    const glm::vec3 at = lo->transform()->position();
    // A pair already lies here: land on top.
    if (lying->Doubled) return {targetPos.x, at.y + 0.8f, at.z};
    lying->Doubled = true;
    // The lying coin moves 0.4 right and the new one lands 0.4 left of its target: with both at x
    // 2 they end at 2.4 and 1.6.
    lo->transform()->setPosition(at + glm::vec3(0.4f, 0, 0));
    // Both halves are marked, so a third coin hitting either one stacks on top.
    if (Collectable* landing = landingObj ? landingObj->gameObject()->GetComponent<Collectable>() : nullptr) landing->Doubled = true;
    return {targetPos.x - 0.4f, at.y, at.z};
}

}  // namespace Brivo
