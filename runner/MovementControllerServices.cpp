#include "runner/MovementControllerServices.h"

#include "app/logging/RuntimeStatisticsBase.h"
#include "app/root/MainBase.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "framework/event/EventKit.h"
#include "meta/messages/UIMessage.h"
#include "runner/MainCharacterController.h"

namespace Brivo::MovementControllerServices {

namespace {

using RUNTIMESTAT = Enums::RUNTIMESTAT;

Varnel::RuntimeStatisticsBase* RunStatistics() {
    Varnel::MainBase* root = Varnel::MainBase::_instance.Get();
    return root ? root->RuntimeStatisticsBaseValues.get() : nullptr;
}

}  // namespace

// For now: no character model overrides its hit clip.
void OverrideHitAnimation(MainCharacterController*) {}

// For now: the first animator under the player object.
engine::Ref<engine::Animator> AnimatorOf(const MainCharacterController& player) {
    return engine::Ref<engine::Animator>(player.gameObject()->GetComponentInChildren<engine::Animator>());
}

// For now: no cape.
void SetCapeBool(MainCharacterController*, const char*, bool) {}
void SetCapeTrigger(MainCharacterController*, const char*) {}

// For now: no power-up is active.
bool BroosterActive() { return false; }
bool FirstPersonActive() { return false; }

void CountBrokenObstacle(std::int32_t breakPoint) {
    Varnel::RuntimeStatisticsBase* stats = RunStatistics();
    if (!stats) return;
    stats->AddValue(RUNTIMESTAT::CountBreakPoints, breakPoint);
    MorvaneEvent::EventKit::Publish(UIMessage::DoubleModeChange(stats->GetValue(RUNTIMESTAT::CountBreakPoints)));
    stats->AddValue(RUNTIMESTAT::CountMissionItemCollected, breakPoint);
}

// For now: power is left and the mission clock never runs out.
bool HasPowerLeft() { return true; }
float LifeRemaining() {
    const Varnel::RuntimeStatisticsBase* stats = RunStatistics();
    return stats ? stats->GetFloatValue(RUNTIMESTAT::CountLifeRemain) : 0.0f;
}
bool HasMissionTimeLeft() { return true; }
void SetEnergyPaused(bool) {}

// For now: the facade marks the character dead.
void ZeroEnergy(MainCharacterController* player, bool) {
    if (player) player->MyState = MainCharacterController::CharacterState::Dead;
}
void SetInvulnerable(MainCharacterController*, float) {}
void IncreaseSpeed(MainCharacterController*) {}
void CheckMinSpeedReached(MainCharacterController*) {}
void OpenSettlementPanel() {}

}  // namespace Brivo::MovementControllerServices
