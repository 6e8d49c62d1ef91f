// The character's sweep hits on a lane object: which touches count as head-on or side collisions,
// the push-back without power, and how a head-on hit ends the obstacle (its coins, its fly-off or a
// move of the character to a safe lane).
#include <algorithm>
#include <cmath>
#include <limits>

#include "level/context/RunContext.h"
#include "level/context/RunAudio.h"
#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "playerdata/data/DataHandler.h"
#include "runmodes/skills/DoubleCoinsSkill.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"
#include "level/tools/GameUtil.h"

namespace Brivo {

namespace {

// Push-back of a head-on hit without power.
constexpr float kPushBack = 1.5f;
constexpr float kPushBackDuration = 0.25f;
// On a ramp, obstacles this close to where the ramp was entered belong to the ramp's own approach.
constexpr float kRampHitMinDistance = 10.0f;

bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
}

// Ratios this close to 0 count as 0.
float Ratio(float offset, float size) {
    const float r = offset / size;
    return (r > -0.0001f && r < 0.0001f) ? 0.0f : r;
}

const GeneralConfigsAsset& Tuning() {
    static const GeneralConfigsAsset kDefaults;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? *configs : kDefaults;
}

MainCharacterController* Player() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->MainCharacterController.Get() : nullptr;
}

// A level without meters has nothing that could have run out.
bool PowerLeft() {
    LevelManager* level = LevelManager::Instance();
    const EnergyController* energy = level ? level->energyController.Get() : nullptr;
    return !energy || energy->HasEnergyLeft(EnergyType::Power);
}

void MovePlayerToSafeLane() {
    if (MainCharacterController* player = Player()) player->MoveToSafeLane(false, false);
}

enum class Touch { Ignored, Side, HeadOn };

Touch Classify(float h, float v, float belowCentre, float threshold) {
    if (v < threshold) return h < threshold ? Touch::HeadOn : Touch::Side;
    // Below the centre, e.g. the feet on a top edge.
    if (belowCentre > 0) return Touch::Ignored;
    if (belowCentre == 0 || v >= 0.999f || h >= threshold || !Approximately(h, 0)) return Touch::Side;
    // Above the centre and straight over it.
    return Touch::HeadOn;
}

}  // namespace

bool LaneObject::CanBeDestroyed() const {
    return (destroyType == LaneObjectDestroyType::Default || destroyType == LaneObjectDestroyType::FlyOff) && !RampCollider &&
           ObjectType != Enums::LaneObjectType::Obstacle_Trigger && ObjectType != Enums::LaneObjectType::Collectable_SuperHero;
}

void LaneObject::ProcessHit(BaseMovementController& charController, const engine::RaycastHit& hit) {
    if (EffectTriggeredByCol) TriggerEffect(ObstacleEffectType, false);
    const glm::vec3 c = charController.GetCenterInWorld(hit.distance);
    // The touched face points forward: the character is past it.
    if (hit.normal.z > 0) return;
    engine::Transform* character = charController.transform();
    glm::vec3 p = hit.point;
    // A sweep that starts inside reports the point (0, 0, 0).
    if (Approximately(p.y, 0)) p.y = character->position().y;
    if (Approximately(p.x, 0)) p.x = character->position().x;
    const float h = Ratio(std::fabs(c.x - p.x), charController.CharacterWidth());
    const float v = Ratio(std::fabs(c.y - p.y), charController.CharacterHeight());
    const Touch touch = Classify(h, v, c.y - p.y, Tuning().FullHitThreshold);
    if (touch == Touch::Ignored) return;
    if (touch == Touch::Side) {
        charController.SideCollision(this);
        return;
    }

    if (charController.IsOnRamp) {
        if (character->position().z - charController.rampEnterPosZ <= kRampHitMinDistance) return;
        charController.ExitRamp();
    }
    if (engine::Collider* collider = MyCollider.Get(); collider && (!collider->gameObject()->activeInHierarchy() || !collider->enabled()))
        return;

    charController.HeadOnCollision(this);

    if (!PowerLeft()) {
        // The character bounces off and the obstacle stays.
        glm::vec3 position = character->position();
        const engine::CapsuleCollider* stand = charController.StandCollider.Get();
        position.z = hit.point.z - (stand ? stand->radius() : 0.0f);
        character->setPosition(position);
        GameUtil::TransitionToPosition(character, position + glm::vec3(0, 0, -kPushBack), kPushBackDuration);
        return;
    }
    if (const RoadBlock* block = myRoadBlock.Get(); block && block->MyStatus != ObjectStatus::Active) {
        Varnel::Log::WriteError("Full hit to object in not active block " + Enums::ToString(block->MyStatus) + " " + PathText());
        MovePlayerToSafeLane();
        return;
    }
    if (!CanBeDestroyed()) {
        // Stays so for the object's life, also after pooling.
        destroyType = LaneObjectDestroyType::Indestructible;
    } else if (Tuning().CheckFlag(BOOLEANFLAGS::EnableDestructionRange)) {
        SpawnCoinsFromThisObject();
    }
    if (destroyType == LaneObjectDestroyType::Default || destroyType == LaneObjectDestroyType::FlyOff) {
        PlayDestroyEffect();
        FlyOff(false, true);
    } else {
        MovePlayerToSafeLane();
    }
}

void LaneObject::ProcessHitOwnerByBrooster() {
    RunContext::Current().Audio().playEffectClip(AudioEffectClips::BroosterBrock, false);
    TriggerEffect(ObstacleEffectType, false);
}

void LaneObject::PlayDestroyEffect() {
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    engine::Transform* follow = nullptr;
    if (const MainCharacterController* player = level->MainCharacterController.Get())
        follow = player->CharacterWeapon ? player->CharacterWeapon.Get() : player->RightHand.Get();
    const engine::Transform* own = MyTransform ? MyTransform.Get() : transform();
    level->PlayEffect(EffectTemplates::Effect_Character_Obstacle_Collision_01, own->position(), follow, nullptr, 0, false);
}

void LaneObject::SpawnCoinsFromThisObject() {
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    const std::int32_t factor = Varnel::Skills::DoubleCoinsSkill::DoubleCoinsActive ? 2 : 1;
    const std::int32_t amount = (Tuning().destructionCoinSettings.CoinsFromDestroyedObstacles + ExtraCoinsOnDestroy) * factor;
    level->SpawnCoinsFromObject(amount, MyTransform ? MyTransform.Get() : transform());
}

}  // namespace Brivo
