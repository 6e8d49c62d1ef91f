#pragma once
// The player facade, the run's energy and the power-up flags as the controller base reaches them.
// Stand-ins until those land: each says what it does for now.
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Brivo {

class MainCharacterController;

namespace MovementControllerServices {

void OverrideHitAnimation(MainCharacterController* player);
engine::Ref<engine::Animator> AnimatorOf(const MainCharacterController& player);
void SetCapeBool(MainCharacterController* player, const char* name, bool value);
void SetCapeTrigger(MainCharacterController* player, const char* name);
bool BroosterActive();
bool FirstPersonActive();
// Break points of an obstacle smashed in giant mode: counters, HUD grade and mission energy.
void CountBrokenObstacle(std::int32_t breakPoint);
bool HasPowerLeft();
float LifeRemaining();
bool HasMissionTimeLeft();
void SetEnergyPaused(bool paused);
void ZeroEnergy(MainCharacterController* player, bool missionOutOfEnergy);
void SetInvulnerable(MainCharacterController* player, float seconds);
void IncreaseSpeed(MainCharacterController* player);
void CheckMinSpeedReached(MainCharacterController* player);
void OpenSettlementPanel();

}  // namespace MovementControllerServices

}  // namespace Brivo
